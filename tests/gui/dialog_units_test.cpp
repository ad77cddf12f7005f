/*
 * Checks that dialogs come out in pixels as their templates lay them out in dialog units. The
 * conversion is tested first with fixed font sizes, then against the real dialog font. After that
 * the two pages and the about box are compared with their templates in CheckLayout, which converts
 * each item's rectangle with the same font. Further tests look at the result as a user would: rows
 * within their frame, no control over another, texts not cut off and pictures unscaled. The page
 * tests share one set of data rows, and ShowPage turns a row's dialog id into a page.
 */
#include "sheet_fixture.h"

#include "app/about_box.h"
#include "platform/dialog_units.h"
#include "platform/group_frame.h"
#include "platform/resources.h"
#include "res/version.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <algorithm>

using namespace res;

class DialogUnitsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }

    void convertsWithTheFontMetrics_data();
    void convertsWithTheFontMetrics();
    void metricsComeFromTheDialogFont();
    void pagesAreLaidOutAsTheirTemplates_data();
    void pagesAreLaidOutAsTheirTemplates();
    void groupBoxesFrameTheirRows_data() { pagesAreLaidOutAsTheirTemplates_data(); }
    void groupBoxesFrameTheirRows();
    void controlsDoNotOverlap_data() { pagesAreLaidOutAsTheirTemplates_data(); }
    void controlsDoNotOverlap();
    void textsShowWhole_data() { pagesAreLaidOutAsTheirTemplates_data(); }
    void textsShowWhole();
    void aboutBoxIsLaidOutAsItsTemplate();
    void imagesShowAtTheirOwnSize();

private:
    QWidget* ShowPage(int page);
    void CheckLayout(QWidget* dialog, const DialogTemplate& layout);

    SheetFixture m_fixture;
};

void DialogUnitsTest::convertsWithTheFontMetrics_data()
{
    QTest::addColumn<int>("averageWidth");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");
    // 8-point text on a 96 dpi screen: 6 by 13 pixels.
    QTest::newRow("foresight box") << 6 << 13 << QRect(109, 15, 40, 14) << QRect(164, 24, 60, 23);
    QTest::newRow("curve page") << 6 << 13 << QRect(0, 0, 366, 221) << QRect(0, 0, 549, 359);
    QTest::newRow("dip page") << 6 << 13 << QRect(0, 0, 379, 279) << QRect(0, 0, 569, 453);
    // With 7 by 16 pixels a vertical unit is exactly 2 pixels, while the width of 50 units is 87.5
    // and goes up to 88.
    QTest::newRow("larger font") << 7 << 16 << QRect(3, 5, 50, 14) << QRect(5, 10, 88, 28);
    QTest::newRow("zero") << 6 << 13 << QRect(0, 0, 0, 0) << QRect(0, 0, 0, 0);
}

void DialogUnitsTest::convertsWithTheFontMetrics()
{
    QFETCH(int, averageWidth);
    QFETCH(int, height);
    QFETCH(QRect, units);
    QFETCH(QRect, pixels);
    const DialogUnits converter(averageWidth, height);
    QCOMPARE(converter.ToPixels(units.x(), units.y(), units.width(), units.height()), pixels);
}

void DialogUnitsTest::metricsComeFromTheDialogFont()
{
    const QFont font = DialogFont();
    QCOMPARE(font.pointSize(), 8);
    const QFontMetrics metrics(font);
    const DialogUnits units = DialogUnits::FromFont(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Compared over the 52 letters, the average may be off by one pixel at most: an average of 6
    // stands for 312 pixels and passes for a measured length from 260 to 364.
    QVERIFY(qAbs(units.averageCharWidth() * 52 - letters) <= 52);
    QCOMPARE(units.charHeight(), metrics.height());
    QVERIFY(units.averageCharWidth() > 0);
}

void DialogUnitsTest::pagesAreLaidOutAsTheirTemplates_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("curve page") << kCurvePageDialog;
    QTest::newRow("dip page") << kDipPageDialog;
}

QWidget* DialogUnitsTest::ShowPage(int page)
{
    // The dip page has to be shown before it is used; the curve page is returned as the fixture
    // opened it.
    if (page == kDipPageDialog) {
        m_fixture.ShowDipPage();
        return &m_fixture.DipPage();
    }
    return &m_fixture.CurvePage();
}

void DialogUnitsTest::pagesAreLaidOutAsTheirTemplates()
{
    QFETCH(int, page);
    CheckLayout(ShowPage(page), FindDialogTemplate(page));
}

// The template's group box rectangle includes its caption; the rows it
// frames must lie inside the drawn frame, clear of its lines.
void DialogUnitsTest::groupBoxesFrameTheirRows()
{
    QFETCH(int, page);
    QWidget* dialog = ShowPage(page);
    const QList<GroupFrame*> frames = dialog->findChildren<GroupFrame*>();
    QCOMPARE(frames.size(), 1);
    for (GroupFrame* group : frames) {
        // FrameRect is relative to the group box, so it is moved into the dialog's coordinates, in
        // which the other controls' geometry is given.
        const QRect frame = group->FrameRect().translated(group->pos());
        int inside = 0;
        for (QWidget* item : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The frame is a sibling of its rows and not their parent, so a control belongs to it
            // when its centre lies within the group's rectangle. One that sticks out at an edge
            // still counts and then fails the check below.
            if (item == group || !group->geometry().contains(item->geometry().center()))
                continue;
            ++inside;
            const QRect box = item->geometry();
            QVERIFY2(box.top() > frame.top() && box.bottom() < frame.bottom() && box.left() > frame.left() &&
                         box.right() < frame.right(),
                     qPrintable(item->objectName() + " " + QString::number(box.top()) + " vs frame top " +
                                QString::number(frame.top())));
        }
        // Guards against passing with no rows found at all.
        QVERIFY(inside >= 5);
    }
}

// Group boxes and pictures aside, no control covers another.
void DialogUnitsTest::controlsDoNotOverlap()
{
    QFETCH(int, page);
    QWidget* dialog = ShowPage(page);
    QList<QWidget*> controls;
    for (QWidget* item : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* label = qobject_cast<QLabel*>(item);
        // A label with a pixmap is a picture; a label with text is checked like the other
        // controls.
        if (!qobject_cast<GroupFrame*>(item) && !(label && !label->pixmap().isNull()))
            controls << item;
    }
    QVERIFY(controls.size() > 20);
    for (int i = 0; i < controls.size(); ++i) {
        // Starting at i + 1 takes each pair once and never a control with itself.
        for (int j = i + 1; j < controls.size(); ++j) {
            auto name = [](QWidget* w) {
                auto* label = qobject_cast<QLabel*>(w);
                auto* button = qobject_cast<QAbstractButton*>(w);
                return label ? label->text() : button ? button->text() : w->objectName();
            };
            // Controls that merely touch are allowed: one at x 0 with width 10 and the next at x
            // 10 share no pixel, so they do not intersect.
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(name(controls[i]) + " overlaps " + name(controls[j])));
        }
    }
}

// Every label and radio button is large enough for its text in the dialog font.
void DialogUnitsTest::textsShowWhole()
{
    QFETCH(int, page);
    QWidget* dialog = ShowPage(page);
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        // A wrapping label has its width fixed and must have the height its lines need; any other
        // must hold its text on one line.
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
        else
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    }
    for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        // The style tells where the text begins beside the round mark. With contents starting at
        // 20 and a text 50 pixels wide, the button must be at least 70 wide.
        const QRect text = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        QVERIFY2(text.left() + radio->fontMetrics().horizontalAdvance(radio->text()) <= radio->width(),
                 qPrintable(radio->text()));
    }
}

void DialogUnitsTest::aboutBoxIsLaidOutAsItsTemplate()
{
    // The checks run while the box is open, so they are handed over before the click that opens
    // it, and accept() closes it at the end.
    m_fixture.answerer.OnNextDialog([this](QWidget* box) {
        CheckLayout(box, FindDialogTemplate(kAboutBoxDialog));
        QVERIFY(box->findChild<QLabel*>() != nullptr);
        QStringList texts;
        for (QLabel* label : box->findChildren<QLabel*>())
            texts << label->text();
        // The program's version, not the file version the package and --version carry.
        QVERIFY2(texts.contains(QStringLiteral("Trelvik Version 1.0")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("Released under the MIT License")));
        static_cast<QDialog*>(box)->accept();
    });
    Click(Button(&m_fixture.CurvePage(), kAboutButton));
}

void DialogUnitsTest::imagesShowAtTheirOwnSize()
{
    const QIcon icon = LoadIconResource(kProgramIcon);
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    QCOMPARE(LoadBitmapResource(kSmallLogoBitmap).size(), QSize(32, 34));
    QCOMPARE(LoadBitmapResource(kLargeLogoBitmap).size(), QSize(60, 35));

    // The dip page is shown first, as the loop below reads its labels.
    m_fixture.ShowDipPage();
    for (QWidget* page : {static_cast<QWidget*>(&m_fixture.CurvePage()), static_cast<QWidget*>(&m_fixture.DipPage())}) {
        QList<QSize> logos;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                // Equal sizes mean that the picture is neither cut off nor given spare room.
                QCOMPARE(label->size(), label->pixmap().size());
                logos << label->size();
            }
        }
        // Sorted by width, so the comparison does not depend on the order in which the labels are
        // found.
        std::sort(logos.begin(), logos.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(logos, (QList<QSize>{QSize(32, 34), QSize(60, 35)}));
    }
}

// Walks the template in its own order, which is also the expected tab order. A failed check
// returns from this function alone; QtTest records the failure, and the caller goes on.
void DialogUnitsTest::CheckLayout(QWidget* dialog, const DialogTemplate& layout)
{
    const DialogUnits units = DialogUnits::FromFont(DialogFont());
    QCOMPARE(dialog->size(), units.ToPixels(0, 0, layout.width, layout.height).size());
    QWidget* previousTabStop = nullptr;
    for (const DialogItem& item : layout) {
        // An item without an id of its own cannot be looked up.
        if (item.id == kNoId)
            continue;
        QWidget* control = Control<QWidget>(dialog, item.id);
        QVERIFY(control);
        const QRect expected = units.ToPixels(item.x, item.y, item.width, item.height);
        QCOMPARE(control->pos(), expected.topLeft());
        // Edit boxes and push buttons must match in size too; for the other kinds the position
        // alone is compared.
        if (item.kind == ItemKind::EditBox || item.kind == ItemKind::PushButton) {
            QCOMPARE(control->size(), expected.size());
        }
        switch (item.kind) {
        case ItemKind::EditBox: {
            auto* box = qobject_cast<QLineEdit*>(control);
            QVERIFY(box);
            // Freshly shown, every box is in its template state.
            QCOMPARE(box->isReadOnly(), bool(item.flags & item::kReadOnly));
            // A screen reader announces the box by its label.
            bool labelled = false;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                labelled = labelled || label->buddy() == box;
            QVERIFY2(labelled, qPrintable(control->objectName()));
            break;
        }
        case ItemKind::RadioButton:
            QVERIFY(qobject_cast<QRadioButton*>(control));
            // Radio buttons must not be reached with Tab, so the tab walk below passes over them.
            QCOMPARE(control->focusPolicy() & Qt::TabFocus, 0);
            QCOMPARE(qobject_cast<QRadioButton*>(control)->text(), QString::fromUtf8(item.text));
            break;
        // Any other item with an id must be a button of some kind carrying the template's text.
        default:
            QCOMPARE(qobject_cast<QAbstractButton*>(control)->text(), QString::fromUtf8(item.text));
            break;
        }
        // Tab order is template order.
        if (item.flags & item::kTabStop) {
            if (previousTabStop) {
                // Starts from the last tab stop and skips widgets that Tab does not reach. A
                // control that takes Tab but is not marked as a stop in the template would turn up
                // here in place of the expected one.
                QWidget* next = previousTabStop->nextInFocusChain();
                while (next && !(next->focusPolicy() & Qt::TabFocus))
                    next = next->nextInFocusChain();
                QCOMPARE(next, control);
            }
            previousTabStop = control;
        }
    }
}

QTEST_MAIN(DialogUnitsTest)
#include "dialog_units_test.moc"
