/*
 * Both functions build a box on the stack and block in exec until the user answers.
 */
#include "platform/message_box_sink.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

void MessageBoxSink::ShowMessage(const std::string& text)
{
    // window() climbs from the owner to its top-level widget; without an owner the box has no
    // parent.
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok, m_owner ? m_owner->window() : nullptr);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
}

bool AskYesOrNo(QWidget* owner, const std::string& question)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, owner ? owner->window() : nullptr);
    box.setObjectName(QStringLiteral("question"));
    box.setDefaultButton(QMessageBox::No);
    // Escape counts as No, the only button with a rejecting role.
    return box.exec() == QMessageBox::Yes;
}
