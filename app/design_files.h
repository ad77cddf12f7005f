#pragma once

#include "core/design/design_state.h"
#include "core/sheet/sheet_design.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class CMyPropertySheet;
class QMenu;
class QWidget;

// The sheet's design files: Open, Save and Save As beside the Units list
// (Ctrl+O, Ctrl+S, Ctrl+Shift+S), the file's name and a modified mark in
// the window title, the last files opened or saved, and, once a file was
// opened or saved in this run, the question on closing a changed design.
class CDesignFiles : public QObject {
public:
    explicit CDesignFiles(CMyPropertySheet& sheet);

    // The buttons, for the row beside the sheet's buttons; the shortcuts.
    QWidget* MakeButtons(QWidget* parent);

    // Opens the file into the sheet: false, with one message and nothing
    // changed, for a file that cannot be read or is no design.
    bool Open(const QString& path);
    // Saves the design whole: false, with one message, when it cannot.
    bool SaveTo(const QString& path);
    bool Save();    // to the design's file, or as a new one
    bool SaveAs();  // asks for the file
    void OpenChosen();

    // After each event of the sheet: the title's mark.
    void Changed();
    // Whether what the sheet shows differs from the design's file.
    bool Modified() const;
    // Whether the sheet may close now: with a file used in this run and a
    // changed design, asks Save, Don't Save or Cancel.
    bool MayClose();
    const QString& File() const { return m_path; }

    // The design vehicles typed in by Use, for the file.
    void UsedCurveVehicle(const std::string& name) { m_curveVehicle = name; }
    void UsedCheckVehicle(const std::string& name) { m_checkVehicle = name; }

    // The files opened or saved last, the latest first.
    static QStringList RecentFiles();
    static constexpr int kRecentFiles = 6;
    // Where the file to open or save comes from: the file dialogs, or a
    // test's own. An empty path is a choice cancelled.
    using Chooser = std::function<QString(bool save, const QString& suggested)>;
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

private:
    DesignAround Around() const;
    DesignState Seen() const;
    void ShowTitle();
    void Remember(const QString& path);
    void FillRecent(QMenu* menu);
    void Say(const std::string& text);

    CMyPropertySheet& m_sheet;
    QString m_caption;
    QString m_path;  // the design's file; empty before one is opened or saved
    std::optional<DesignState> m_saved;  // what the sheet showed when it last matched the file
    std::optional<std::string> m_curveVehicle, m_checkVehicle;
    Chooser m_chooser;
};
