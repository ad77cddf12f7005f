/*
 * Runs a modal dialog from a template. DoModal finds an owner, builds the controls on its first
 * run, fills them from the members through OnInitDialog on each run, then blocks until the dialog
 * closes. UpdateData carries values either way by handing DoDataExchange a CDataExchange set to
 * one direction.
 */
#include "platform/cdialog.h"

#include "platform/cwinapp.h"
#include "platform/data_exchange.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

#include <QAbstractButton>
#include <QApplication>

CDialog::CDialog(int templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId) {}

void CDialog::Create()
{
    const DialogTemplate& dialog = FindDialogTemplate(m_templateId);
    setWindowTitle(QString::fromUtf8(dialog.caption));
    m_controls.Build(this, dialog);
    setFixedSize(DialogPixelSize(dialog));
    // A template may have no OK button, and then nothing is connected.
    if (QWidget* ok = findChild<QAbstractButton*>(ControlName(res::kOkButton)))
        connect(static_cast<QAbstractButton*>(ok), &QAbstractButton::clicked, this, &QDialog::accept);
}

int CDialog::DoModal()
{
    if (!parentWidget()) {
        CWinApp* application = CWinApp::Current();
        QWidget* owner = application && application->m_pMainWnd ? application->m_pMainWnd : QApplication::activeWindow();
        if (owner)
            setParent(owner, windowFlags());
    }
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The controls outlive a close, so a second DoModal reuses them; building again would lay a
    // second set over the first.
    if (!m_controls.IsBuilt())
        Create();
    OnInitDialog();
    return exec();
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(m_controls, saveAndValidate ? CDataExchange::Direction::FromControls
                                                 : CDataExchange::Direction::ToControls);
    DoDataExchange(dx);
    return true;
}
