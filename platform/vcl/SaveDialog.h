#pragma once
// The save dialog component. It sits on its form like the other controls, so that the form description
// holds its file name, filter and default extension; it is never shown itself: Execute opens a file dialog.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class TSaveDialog : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString DefaultExt READ DefaultExt WRITE SetDefaultExt)
  Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
  Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)

public:
  // Answers Execute in place of the user (tests): may set the dialog's FileName; returns whether it was
  // accepted.
  using TExecuteHook = std::function<bool(TSaveDialog& ADialog)>;

  explicit TSaveDialog(QWidget* AParent = nullptr);

  QString DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const QString& AValue) { FDefaultExt = AValue; }
  QString FileName() const { return FFileName; }
  void SetFileName(const QString& AValue) { FFileName = AValue; }
  // Pairs of description and patterns, all separated by "|": "Text files (*.txt)|*.txt|All files|*".
  QString Filter() const { return FFilter; }
  void SetFilter(const QString& AValue) { FFilter = AValue; }

  // Lets the user choose a file to save to, starting from FileName. Returns false when the user cancels;
  // otherwise FileName holds the chosen file (with DefaultExt added when the user typed no extension).
  bool Execute();

  // Qt's name filters for a filter text: each pair's description, followed by its patterns in parentheses
  // unless the description already ends with them.
  static QStringList NameFilters(const QString& AFilter);
  // Installs AHook in place of the file dialog (an empty hook restores it); returns the previous one.
  static TExecuteHook SetExecuteHook(TExecuteHook AHook);

private:
  QString FDefaultExt;
  QString FFileName;
  QString FFilter;
};
