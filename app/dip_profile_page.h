#pragma once

#include "app/drawing_page.h"
#include "dip/clearance_profile.h"

#include <optional>

// The "Dip Profile" tab: the dip of the dip page's last Apply or Check, with
// the vehicle of the last check on that same dip.
class CDipProfilePage : public CDrawingPage {
public:
    CDipProfilePage();

    void ShowProfile(const ClearanceProfile& profile);
    const std::optional<ClearanceProfile>& Profile() const { return m_profile; }

protected:
    void Paint(QPainter& painter, const QRectF& area) const override;
    QString Description() const override;

private:
    std::optional<ClearanceProfile> m_profile;
};

extern const char* const kNoDipProfileYet;
