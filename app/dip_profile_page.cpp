#include "app/dip_profile_page.h"

#include "drawing/dip_profile_drawing.h"
#include "platform/dialog_units.h"
#include "res/resource_ids.h"

const char* const kNoDipProfileYet = "Apply the Broad-Based Dip Designer, or check a vehicle, to draw the dip here.";

CDipProfilePage::CDipProfilePage() : CDrawingPage(res::kDipProfileDialog) { setObjectName(QStringLiteral("dipProfilePage")); }

void CDipProfilePage::ShowProfile(const ClearanceProfile& profile)
{
    m_profile = profile;
    Redraw();
}

void CDipProfilePage::Paint(QPainter& painter, const QRectF& area) const
{
    if (m_profile)
        PaintDipProfile(painter, area, *m_profile, DialogFont());
    else
        PaintSentence(painter, area, QString::fromLatin1(kNoDipProfileYet));
}

QString CDipProfilePage::Description() const
{
    return m_profile ? QString::fromStdString(m_profile->Description()) : QString::fromLatin1(kNoDipProfileYet);
}
