#pragma once

#include "platform/cdialog.h"

// The version line and the credits, with OK to close.
class CAboutBox : public CDialog {
public:
    CAboutBox();
};

// What each page's About button does: a new box each time, until it closes.
void ShowAboutBox();
