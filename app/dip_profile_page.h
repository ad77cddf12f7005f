#pragma once

#include "app/drawing_page.h"
#include "core/dip/clearance_profile.h"
#include "core/dip/dip_record.h"

#include <optional>
#include <string>
#include <vector>

// What the dip page computed last: the profile it draws, and the design and
// check that belong to it.
struct DipDrawing {
    ClearanceProfile profile;
    std::optional<DipDesignRecord> design;  // the last Apply, when on the drawn grades and chord
    std::vector<std::string> designMessages;
    std::optional<DipDesignRecord> check;  // the last check, likewise
    std::vector<std::string> checkMessages;
};

// The "Dip Profile" tab: the dip of the dip page's last Apply or Check, with
// the vehicle of the last check on that same dip.
class CDipProfilePage : public CDrawingPage {
public:
    CDipProfilePage();

    void ShowDip(const DipDrawing& dip);
    // The profile drawn, or null before the dip page's first Apply or Check.
    const ClearanceProfile* Profile() const { return m_dip ? &m_dip->profile : nullptr; }
    bool HasDrawing() const override { return m_dip.has_value(); }

protected:
    void Paint(QPainter& painter, const QRectF& area) const override;
    QString Description() const override;
    ReportContent Report() const override;

private:
    std::optional<DipDrawing> m_dip;
};

extern const char* const kNoDipProfileYet;
