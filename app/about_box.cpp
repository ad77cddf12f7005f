/*
 * Shows the about dialog modally, so ShowAboutBox returns once it closes.
 */
#include "app/about_box.h"

#include "res/resource_ids.h"

CAboutBox::CAboutBox() : CDialog(res::kAboutBoxDialog) { setObjectName(QStringLiteral("about")); }

void ShowAboutBox()
{
    CAboutBox box;
    box.DoModal();
}
