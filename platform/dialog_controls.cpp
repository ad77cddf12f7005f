/*
 * Turns a dialog template into live Qt widgets and finds them again by control id. Build makes one
 * child widget per item, converts dialog units to pixels, widens what would cut its text, and
 * records ids, radio groups, labels and anchored items as it goes. The lookups, SetLabelText and
 * FollowPageSize work from those records, so they need Build to have run. The parent widget owns
 * the controls; the records hold plain pointers to them.
 */
#include "platform/dialog_controls.h"

#include "platform/dialog_units.h"
#include "platform/drawing_view.h"
#include "platform/group_frame.h"
#include "platform/resources.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <stdexcept>

// Build gives this name to each widget that has an id, so findChild can find control 12 as "12".
QString ControlName(int id) { return QString::number(id); }

namespace {

// Radio buttons leave the gap between circle and text that the templates
// were drawn with; the desktop style's wider gap pushes "Variable Design 1"
// into its neighbour.
class TemplateRadioStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* RadioStyle()
{
    // One style serves every radio button, because a widget does not own the style set on it. The
    // QPointer turns null when the application deletes the style, so a later application gets a
    // new one instead of a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        style = new TemplateRadioStyle;
        style->setParent(qApp);  // gone with the application, as widget styles must be
    }
    return style;
}

// The width a radio button needs to show its circle and its whole text.
int RadioWidthFor(const QAbstractButton* radio)
{
    // The metrics come from the button's own style, so the narrow gap set above is counted. With a
    // 13 pixel circle and 90 pixels of text the width is 13 + 4 + 90 + 2 = 109.
    const QStyle* style = radio->style();
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio) +
           radio->fontMetrics().horizontalAdvance(radio->text()) + 2;
}

QWidget* MakeItem(QWidget* parent, const DialogItem& item)
{
    const QString text = QString::fromUtf8(item.text);
    switch (item.kind) {
    case ItemKind::EditBox: {
        auto* box = new QLineEdit(parent);
        SetEditBoxReadOnly(box, item.flags & item::kReadOnly);
        return box;
    }
    case ItemKind::Label: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        // One dialog line is 8 units; taller labels wrap as their text needs.
        label->setWordWrap(item.height > 8);
        return label;
    }
    case ItemKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        radio->setStyle(RadioStyle());
        return radio;
    }
    case ItemKind::PushButton:
    case ItemKind::DefaultPushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(item.kind == ItemKind::DefaultPushButton);
        return button;
    }
    case ItemKind::GroupBox:
        return new GroupFrame(text, parent);
    case ItemKind::Drawing:
        return new DrawingView(parent);
    case ItemKind::Picture:
    case ItemKind::Icon: {
        auto* picture = new QLabel(parent);
        picture->setPixmap(item.kind == ItemKind::Picture ? LoadBitmapResource(item.resource)
                                                          : LoadIconResource(item.resource).pixmap(32, 32));
        return picture;
    }
    }
    // Reached only by a kind the switch does not list; a new ItemKind needs a case above.
    throw std::logic_error("unknown dialog item kind");
}

Qt::FocusPolicy FocusPolicyOf(const DialogItem& item)
{
    switch (item.kind) {
    case ItemKind::EditBox:
    case ItemKind::RadioButton:
    case ItemKind::PushButton:
    case ItemKind::DefaultPushButton:
        // Controls that are no tab stop still take the focus when clicked.
        return (item.flags & item::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    default:
        return Qt::NoFocus;
    }
}

}  // namespace

// Uses the same font and units as Build, so a page can be sized before its controls exist and
// still match m_templateSize.
QSize DialogPixelSize(const DialogTemplate& dialog)
{
    const DialogUnits units = DialogUnits::FromFont(DialogFont());
    return units.ToPixels(0, 0, dialog.width, dialog.height).size();
}

// Runs once per object: a second run would add another set of widgets and leave the id map
// pointing at the newer one.
void DialogControls::Build(QWidget* parent, const DialogTemplate& dialog)
{
    const QFont font = DialogFont();
    parent->setFont(font);
    const DialogUnits units = DialogUnits::FromFont(font);
    m_templateSize = units.ToPixels(0, 0, dialog.width, dialog.height).size();

    // Frames and buddies wait until all items exist, since a label may come before the box it
    // names and Control throws for an id not yet recorded.
    std::vector<QWidget*> frames;
    std::vector<std::pair<QLabel*, int>> buddies;
    QButtonGroup* radioGroup = nullptr;
    for (const DialogItem& item : dialog) {
        QWidget* widget = MakeItem(parent, item);
        QRect geometry = units.ToPixels(item.x, item.y, item.width, item.height);
        auto* label = qobject_cast<QLabel*>(widget);
        // The geometry is stored as the template gives it, before any widening, so SetLabelText
        // can go back to it when a shorter text follows a longer one.
        if (label && item.kind == ItemKind::Label && item.buddy != res::kNoId)
            m_labelsOfBoxes[item.buddy] = {label, geometry};
        // Pictures take their pixmap's size whatever the template says. One whose pixmap is null
        // falls through to the text rules below.
        if (label && !label->pixmap().isNull()) {
            geometry.setSize(label->pixmap().size());
        } else if (label && label->wordWrap()) {
            // Our font runs a little wider and taller than the one the items
            // were sized for: every text is shown whole.
            geometry.setHeight(std::max(geometry.height(), label->heightForWidth(geometry.width())));
        } else if (label) {
            geometry.setWidth(std::max(geometry.width(), widget->sizeHint().width()));
        } else if (item.kind == ItemKind::RadioButton) {
            geometry.setWidth(std::max(geometry.width(), RadioWidthFor(static_cast<QAbstractButton*>(widget))));
        }
        widget->setGeometry(geometry);
        // Stored after the widening above, so FollowPageSize does not undo it.
        if (item.flags & (item::kStretch | item::kKeepToBottom))
            m_anchored.push_back({widget, geometry, item.flags});
        widget->setFocusPolicy(FocusPolicyOf(item));
        widget->show();  // a page is built when first shown, after its parent
        if (item.id != res::kNoId) {
            widget->setObjectName(ControlName(item.id));
            m_controls[item.id] = widget;
        }
        if (item.kind == ItemKind::GroupBox)
            frames.push_back(widget);
        if (item.kind == ItemKind::Label && item.buddy != res::kNoId)
            buddies.emplace_back(static_cast<QLabel*>(widget), item.buddy);

        if (item.kind == ItemKind::RadioButton) {
            // A radio button opens a group if it is flagged or none is open. Another kind of item
            // closes the group only if it carries the flag, so an unflagged edit box between two
            // radio buttons leaves them in one group.
            if ((item.flags & item::kGroup) || !radioGroup) {
                radioGroup = new QButtonGroup(parent);
                radioGroup->setExclusive(true);
                m_radioGroups[item.id] = radioGroup;
            }
            // The id is the number of buttons already in the group, so three buttons get 0, 1 and
            // 2. DDX_Radio stores these ids as the record's value, so the template's order of
            // buttons fixes what each value means.
            radioGroup->addButton(static_cast<QAbstractButton*>(widget), radioGroup->buttons().size());
        } else if (item.flags & item::kGroup) {
            radioGroup = nullptr;
        }
    }
    // A group box only frames its neighbours; it must not cover them.
    for (QWidget* frame : frames)
        frame->lower();
    for (auto [label, box] : buddies)
        label->setBuddy(Control(box));
    m_built = true;
}

// Starts from the template's size, not the current one: a label 60 wide in the template grows to
// 90 for a long text and returns to 60 for a short one. If several labels name the same box, only
// the last one built is changed.
void DialogControls::SetLabelText(int buddyId, const QString& text)
{
    const auto found = m_labelsOfBoxes.find(buddyId);
    if (found == m_labelsOfBoxes.end())
        throw std::out_of_range("no label of control " + std::to_string(buddyId));
    QLabel* label = found->second.label;
    label->setText(text);
    QRect geometry = found->second.geometry;
    if (label->wordWrap())
        geometry.setHeight(std::max(geometry.height(), label->heightForWidth(geometry.width())));
    else
        geometry.setWidth(std::max(geometry.width(), label->sizeHint().width()));
    label->setGeometry(geometry);
}

void DialogControls::FollowPageSize(QSize pageSize)
{
    // Growth is measured from the template, so repeated resizes do not add up. A 400 by 300
    // template on a 500 by 360 page gives 100 and 60: a stretched item of 200 by 100 becomes 300
    // by 160, and a bottom item at y 270 moves to 330. A page smaller than the template counts as
    // no growth, leaving items at their built size.
    const int grownX = std::max(0, pageSize.width() - m_templateSize.width());
    const int grownY = std::max(0, pageSize.height() - m_templateSize.height());
    for (const Anchored& item : m_anchored) {
        QRect geometry = item.geometry;
        if (item.flags & item::kStretch)
            geometry.setSize(geometry.size() + QSize(grownX, grownY));
        if (item.flags & item::kKeepToBottom)
            geometry.translate(0, grownY);
        item.widget->setGeometry(geometry);
    }
}

// An unknown id throws instead of giving null, so the callers here use the result unchecked.
QWidget* DialogControls::Control(int id) const
{
    auto found = m_controls.find(id);
    if (found == m_controls.end())
        throw std::out_of_range("no control " + std::to_string(id));
    return found->second;
}

QLineEdit* DialogControls::EditBox(int id) const
{
    // The cast tells a wrong kind of control (logic_error) from a missing one, for which Control
    // throws out_of_range.
    auto* box = qobject_cast<QLineEdit*>(Control(id));
    if (!box)
        throw std::logic_error("control " + std::to_string(id) + " is not an edit box");
    return box;
}

QAbstractButton* DialogControls::Button(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (!button)
        throw std::logic_error("control " + std::to_string(id) + " is not a button");
    return button;
}

QButtonGroup* DialogControls::RadioGroup(int firstId) const
{
    // Groups are filed under their first button's id; the id of any other button in the group
    // throws.
    auto found = m_radioGroups.find(firstId);
    if (found == m_radioGroups.end())
        throw std::out_of_range("no radio group starts at " + std::to_string(firstId));
    return found->second;
}

void SetEditBoxReadOnly(QLineEdit* box, bool readOnly)
{
    box->setReadOnly(readOnly);
    // Starting from the application's palette, not the box's own, is what brings the normal
    // background back when read-only is turned off.
    QPalette palette = QApplication::palette(box);
    if (readOnly)
        palette.setBrush(QPalette::Base, palette.window());
    box->setPalette(palette);
}
