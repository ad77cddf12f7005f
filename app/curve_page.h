#pragma once

#include "core/actions/curve_action.h"
#include "platform/cproperty_page.h"

#include <functional>

// The Horizontal Curve Calculator tab.
class CMyPropertyPage1 : public CPropertyPage {
public:
    CMyPropertyPage1();

    bool OnApply() override;
    const CurveRecord& Record() const { return m_record; }
    // What the last Apply left: the boxes, the messages, the results.
    const CurveSnapshot& LastApply() const { return m_lastApply; }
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
    CurveSnapshot m_lastApply;
    std::function<void()> m_afterApply;
};
