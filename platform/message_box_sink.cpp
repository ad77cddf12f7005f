#include "platform/message_box_sink.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

void MessageBoxSink::ShowMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok, m_owner ? m_owner->window() : nullptr);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
}
