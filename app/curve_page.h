#pragma once

#include "platform/cproperty_page.h"
#include "curve/curve_record.h"

// The Horizontal Curve Calculator tab.
class CMyPropertyPage1 : public CPropertyPage {
public:
    CMyPropertyPage1();

    bool OnApply() override;
    const CurveRecord& Record() const { return m_record; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void BindHandlers() override;

private:
    void OnInputChanged();
    void OnStingerChosen();
    void OnTractorTrailerChosen();
    void OnAbout();

    CurveRecord m_record;
};
