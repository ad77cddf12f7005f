#pragma once

#include "platform/dialog_controls.h"

#include <QDialog>

class CDataExchange;

// A modal dialog built from one of the program's templates.
class CDialog : public QDialog {
public:
    explicit CDialog(int templateId, QWidget* parent = nullptr);

    // Shows the dialog until it closes; returns how it was closed.
    int DoModal();
    bool UpdateData(bool saveAndValidate = true);
    const DialogControls& Controls() const { return m_controls; }

protected:
    // Runs once the controls exist, before the dialog is shown.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange&) {}

private:
    void Create();

    int m_templateId;
    DialogControls m_controls;
};
