#pragma once

#include "app/calculator_sheet.h"
#include "gui_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>

#include <memory>

// A fresh calculator sheet for each test, open and in front, with its modal
// boxes answered. cleanup fails on any message the test did not take and on
// any window left open.
class SheetFixture {
public:
    void Open()
    {
        QLocale::setDefault(QLocale::c());
        // Settings go to a folder of this test program's own, and each test
        // starts without them.
        static const QTemporaryDir settingsFolder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings(QStringLiteral("Trelvik"), QStringLiteral("Trelvik")).clear();
        QFile::remove(OwnVehiclesPath());
        answerer.Reset();
        sheet = std::make_unique<CMyPropertySheet>();
        sheet->Initialize();
        sheet->show();
        QApplication::setActiveWindow(sheet.get());
        QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
    }

    void Close()
    {
        const QStringList left = answerer.TakeMessages();
        const QStringList unexpected = answerer.Unexpected();
        const QStringList questions = answerer.TakeQuestions();
        sheet.reset();
        QCOMPARE(left, QStringList());
        QCOMPARE(unexpected, QStringList());
        QCOMPARE(questions, QStringList());
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable("left open: " + window->windowTitle()));
    }

    CMyPropertyPage1& CurvePage() { return sheet->CurvePage(); }
    CMyPropertyPage2& DipPage() { return sheet->DipPage(); }
    QPushButton* SheetButton(const char* name) { return sheet->findChild<QPushButton*>(QLatin1String(name)); }
    QTabWidget* Tabs() { return sheet->findChild<QTabWidget*>(QStringLiteral("tabs")); }

    void Apply() { Click(SheetButton("apply")); }
    QComboBox* UnitChoice() { return sheet->findChild<QComboBox*>(QStringLiteral("units")); }
    // As the user picks it from the list beside the buttons.
    void ChooseUnits(UnitSystem system)
    {
        QComboBox* choice = UnitChoice();
        choice->setCurrentIndex(system == UnitSystem::Metric ? 1 : 0);
        emit choice->activated(choice->currentIndex());
    }
    void ShowDipPage()
    {
        Tabs()->setCurrentIndex(1);
        QVERIFY(DipPage().IsCreated());
    }

    ModalAnswerer answerer;
    std::unique_ptr<CMyPropertySheet> sheet;
};
