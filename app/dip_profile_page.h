#pragma once

#include "app/drawing_page.h"
#include "core/actions/dip_action.h"
#include "core/dip/clearance_profile.h"
#include "core/scene/dip_design_scene.h"

#include <optional>

// The "Dip Profile" tab: the dip of the dip page's last Apply or Check, with
// the vehicle of the last check on that same dip.
class CDipProfilePage : public CDrawingPage {
public:
    CDipProfilePage();

    void ShowDip(const DipShown& dip);
    // The same, only when a dip is drawn already: after the units changed.
    void ShowDipIfShown(const DipShown& dip);
    // The profile drawn, or null before the dip page's first Apply or Check.
    const ClearanceProfile* Profile() const { return m_profile ? &*m_profile : nullptr; }
    bool HasDrawing() const override { return m_hasDrawing; }
    Scene SceneAt(double widthPoints, double heightPoints) const override;
    Scene CadSceneAt(double widthPoints, double heightPoints) const override;

protected:
    QString Description() const override;
    ReportContent Report() const override;

private:
    std::optional<DipShown> m_dip;
    std::optional<ClearanceProfile> m_profile;
    bool m_hasDrawing = false;
};

