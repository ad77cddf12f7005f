#pragma once

#include "platform/cproperty_page.h"
#include "core/curve/curve_record.h"

#include <functional>

// The Horizontal Curve Calculator tab.
class CMyPropertyPage1 : public CPropertyPage {
public:
    CMyPropertyPage1();

    bool OnApply() override;
    const CurveRecord& Record() const { return m_record; }
    // What the boxes show after the last Apply, and how far it got: without
    // a curve the boxes keep their texts.
    const CurveRecord& ShownRecord() const { return m_shown; }
    // Runs after every Apply of this page, once its boxes show the results.
    void SetAfterApply(std::function<void()> afterApply) { m_afterApply = std::move(afterApply); }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void BindHandlers() override;

private:
    void OnInputChanged();
    void OnStingerChosen();
    void OnTractorTrailerChosen();
    void OnAbout();

    CurveRecord m_record;
    CurveRecord m_shown;
    std::function<void()> m_afterApply;
};
