/*
 * Lets GUI tests run code that blocks in a modal window, and drives widgets with simulated input.
 * A repeating timer calls Poll, which still fires inside a modal window's own event loop, so the
 * window can be answered while the test's call is waiting. Tests set answers or a handler
 * beforehand and collect the recorded texts afterwards.
 */
#include "gui_helpers.h"

#include "platform/dialog_controls.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

ModalAnswerer::ModalAnswerer()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::Poll);
    m_timer.start();
}

QStringList ModalAnswerer::TakeMessages()
{
    QStringList messages = m_messages;
    m_messages.clear();
    return messages;
}

void ModalAnswerer::OnNextDialog(std::function<void(QWidget*)> handler) { m_dialogHandler = std::move(handler); }

QStringList ModalAnswerer::TakeQuestions()
{
    QStringList questions = m_questions;
    m_questions.clear();
    return questions;
}

// Forgets answers, handlers and records, but the timer keeps running at its current interval.
void ModalAnswerer::Reset()
{
    m_questions.clear();
    m_answer.reset();
    m_saveAnswer.reset();
    m_messages.clear();
    m_unexpected.clear();
    m_dialogHandler = nullptr;
    m_messageLook = nullptr;
}

void ModalAnswerer::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // Save is tested first, then Yes, because the last message box branch would take either kind
    // as a plain message and press Ok.
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::Save)) {
        m_questions << box->text();
        if (!m_saveAnswer)
            m_unexpected << box->text();
        // With no answer set, the text is in both m_questions and m_unexpected, and Cancel is
        // pressed.
        box->button(m_saveAnswer.value_or(QMessageBox::Cancel))->click();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::Yes)) {
        m_questions << box->text();
        if (!m_answer)
            m_unexpected << box->text();
        box->button(m_answer.value_or(false) ? QMessageBox::Yes : QMessageBox::No)->click();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        m_messages << box->text();
        if (m_messageLook)
            m_messageLook(box->text());
        box->button(QMessageBox::Ok)->click();
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    // The sheet itself is modal when it is run as the program runs it.
    if (!dialog || modal->objectName() == QLatin1String("sheet"))
        return;
    if (m_dialogHandler) {
        auto handler = std::move(m_dialogHandler);
        // Cleared before the call, so each handler serves one window and can itself register the
        // next.
        m_dialogHandler = nullptr;
        handler(modal);
        return;
    }
    m_unexpected << modal->windowTitle();
    dialog->reject();
}

template <class Widget>
Widget* Control(QWidget* root, int id)
{
    auto* widget = root->findChild<Widget*>(ControlName(id));
    // qFail records the failure but does not end the test function, so the caller still receives
    // null.
    if (!widget)
        QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(id)), __FILE__, __LINE__);
    return widget;
}

// The template body is visible only here, so other source files need this instantiation to link.
template QWidget* Control<QWidget>(QWidget*, int);

QLineEdit* Box(QWidget* root, int id) { return Control<QLineEdit>(root, id); }

QAbstractButton* Button(QWidget* root, int id) { return Control<QAbstractButton>(root, id); }

void TypeInto(QLineEdit* box, const QString& text)
{
    ClearBox(box);
    QTest::keyClicks(box, text);
}

void ClearBox(QLineEdit* box)
{
    box->setFocus();
    // Backspace deletes leftwards, so "abc" from the end takes three presses.
    box->end(false);
    while (!box->text().isEmpty()) {
        const int before = box->text().size();
        QTest::keyClick(box, Qt::Key_Backspace);
        if (box->text().size() == before)
            break;  // read-only
    }
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
