#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's file dialogs, its own rather than the desktop's, so that
// they look and answer the same everywhere. Each returns the chosen path,
// or an empty one when the user cancelled.
QString AskFileToOpen(QWidget* parent, const QString& title, const QStringList& filters);
// A name without an extension takes the chosen filter's.
QString AskFileToSave(QWidget* parent, const QString& title, const QStringList& filters, const QString& name);
