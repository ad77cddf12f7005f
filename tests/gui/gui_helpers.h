#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QWidget;

// Answers modal windows while a test drives the program: a message box is
// recorded and closed with OK; any other modal window goes to the handler
// the test gave, or is closed and recorded as unexpected. A box that stays
// open is always closed, so no test can block.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer();

    // Every message box text since the last call, in the order shown.
    QStringList TakeMessages();
    // The handler for the next modal window that is not a message box. It
    // must close the window.
    void OnNextDialog(std::function<void(QWidget*)> handler);
    // Runs with each message box's text while the box is still up.
    void WhileMessageShown(std::function<void(const QString&)> look) { m_messageLook = std::move(look); }
    QStringList Unexpected() const { return m_unexpected; }
    // A question (a box with Yes and No) is answered as given here, and
    // recorded; with no answer given it is answered No and is unexpected.
    void AnswerQuestions(bool yes) { m_answer = yes; }
    QStringList TakeQuestions();
    // A question with Save, Don't Save and Cancel is answered with this
    // button, and recorded among the questions; with none given it is
    // answered Cancel and is unexpected.
    void AnswerSaveQuestions(QMessageBox::StandardButton button) { m_saveAnswer = button; }
    // How often open boxes are looked for, in milliseconds.
    void SetPollInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    void Reset();

private:
    void Poll();

    QTimer m_timer;
    QStringList m_messages;
    QStringList m_unexpected;
    QStringList m_questions;
    std::optional<bool> m_answer;
    std::optional<QMessageBox::StandardButton> m_saveAnswer;
    std::function<void(QWidget*)> m_dialogHandler;
    std::function<void(const QString&)> m_messageLook;
};

// The control with this id under root.
template <class Widget>
Widget* Control(QWidget* root, int id);

QLineEdit* Box(QWidget* root, int id);
QAbstractButton* Button(QWidget* root, int id);

// Replaces the box's text key by key, as the user would.
void TypeInto(QLineEdit* box, const QString& text);
// Empties the box with the keyboard.
void ClearBox(QLineEdit* box);
void Click(QAbstractButton* button);
