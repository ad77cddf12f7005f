/*
 * Turns the latest dip handed to the page into its drawing, CAD scene, report and description.
 * ShowDip sets the dip and its profile together, so the other methods test only the dip before
 * using both.
 */
#include "app/dip_profile_page.h"

#include "core/scene/dip_design_scene.h"
#include "drawing/report_content.h"
#include "platform/dialog_units.h"
#include "res/resource_ids.h"

#include <QDateTime>

CDipProfilePage::CDipProfilePage() : CDrawingPage(res::kDipProfileDialog, ReportCalculator::Dip) { setObjectName(QStringLiteral("dipProfilePage")); }

void CDipProfilePage::ShowDipIfShown(const DipShown& dip)
{
    // The units are taken over even when no dip is drawn yet.
    m_units = dip.units;
    if (m_dip)
        ShowDip(dip);
}

void CDipProfilePage::ShowDip(const DipShown& dip)
{
    m_units = dip.units;
    m_dip = dip;
    m_profile = dip.Profile();
    // An Apply that stopped before its design draws only a sentence.
    const QSize size = PictureSize(PictureFormat::Svg);
    // Needs the dip and profile set above, since SceneAt reads them. The scene is built only for
    // its drawing flag.
    m_hasDrawing = SceneAt(size.width(), size.height()).drawing;
    Redraw();
}

ReportContent CDipProfilePage::Report() const
{
    if (!m_dip)
        return DipReport(DipShown{}, ClearanceProfile{}, QDateTime::currentDateTime());
    return DipReport(*m_dip, *m_profile, QDateTime::currentDateTime());
}

Scene CDipProfilePage::SceneAt(double widthPoints, double heightPoints) const
{
    if (m_dip)
        return BuildDipScene(*m_dip, *m_profile, widthPoints, heightPoints);
    return SentenceScene(kNoDipProfileYet, widthPoints, heightPoints);
}

Scene CDipProfilePage::CadSceneAt(double widthPoints, double heightPoints) const
{
    if (m_dip)
        return BuildDipCadScene(*m_dip, *m_profile, widthPoints, heightPoints);
    return SentenceScene(kNoDipProfileYet, widthPoints, heightPoints);
}

QString CDipProfilePage::Description() const
{
    return m_dip ? QString::fromStdString(m_profile->Description()) : QString::fromLatin1(kNoDipProfileYet);
}
