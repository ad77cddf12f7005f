#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <map>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QWidget;
struct DialogTemplate;

// The object name that identifies a control: its id.
QString ControlName(int id);

// The dialog's size in pixels, in the dialog font.
QSize DialogPixelSize(const DialogTemplate& dialog);

// The controls of one dialog, made from its template and found by id.
class DialogControls {
public:
    // Creates every item of the template on parent, in template order, so
    // that the focus chain follows it.
    void Build(QWidget* parent, const DialogTemplate& dialog);
    bool IsBuilt() const { return m_built; }

    QWidget* Control(int id) const;
    QLineEdit* EditBox(int id) const;
    QAbstractButton* Button(int id) const;
    // The radio group that starts with firstId; each button's id is its
    // index in template order.
    QButtonGroup* RadioGroup(int firstId) const;

    // The label that names a box, given another text: it grows to show the
    // whole text, never shrinking below its template size.
    void SetLabelText(int buddyId, const QString& text);

    // Items that grow with the page, or keep to its bottom edge, follow a
    // page that is larger than its template.
    void FollowPageSize(QSize pageSize);

private:
    struct Anchored {
        QWidget* widget;
        QRect geometry;  // at the template's size
        unsigned flags;
    };
    bool m_built = false;
    QSize m_templateSize;
    std::vector<Anchored> m_anchored;
    std::map<int, QWidget*> m_controls;
    std::map<int, QButtonGroup*> m_radioGroups;
    struct NamingLabel {
        QLabel* label;
        QRect geometry;  // at the template's size, before it was fitted to its text
    };
    std::map<int, NamingLabel> m_labelsOfBoxes;
};

// Read-only boxes keep their text but take no typing, and look it.
void SetEditBoxReadOnly(QLineEdit* box, bool readOnly);
