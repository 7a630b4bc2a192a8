// Watches the program as a user would and writes what it sees to standard output, one "name: value" line
// each; then asks the window to close, as the window manager's close button does. Loaded with
// QT_QPA_GENERIC_PLUGINS=velmoraprobe and QT_PLUGIN_PATH naming this plugin's folder.
//
// Once the main window is shown, the probe reports its caption, size and Qt's text for the save dialog's
// caption; when VELMORA_PROBE_SAVE names a file, it saves the result box there through the box's pop-up menu
// and the real file dialog, reporting the dialog's caption and buttons. A message box is reported and closed.

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

void Report(const char* AName, const QString& AValue)
{
  std::printf("%s: %s\n", AName, qPrintable(AValue));
  std::fflush(stdout);
}

class TWindowProbe : public QObject {
public:
  // Qt owns the probe: it deletes the objects of its generic plugins with the application object.
  TWindowProbe() { QCoreApplication::instance()->installEventFilter(this); }

protected:
  // Each answer runs once the window's own handling of the event has ended (a modal one's: inside its loop).
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override
  {
    if (AEvent->type() == QEvent::Show) {
      if (auto* lDialog = qobject_cast<QFileDialog*>(AWatched))
        QTimer::singleShot(0, lDialog, [lDialog] { AnswerSaveDialog(*lDialog); });
      else if (auto* lBox = qobject_cast<QMessageBox*>(AWatched))
        QTimer::singleShot(0, lBox, [lBox] { AnswerMessageBox(*lBox); });
    } else if (AEvent->type() == QEvent::Expose && !FSeen) {
      if (QWidget* lForm = MainWindowOf(AWatched)) {
        FSeen = true;
        QTimer::singleShot(0, lForm, [lForm] { Walk(*lForm); });
      }
    }
    return false;
  }

private:
  // The program's main window, when AWatched is its window on the screen.
  static QWidget* MainWindowOf(QObject* AWatched)
  {
    for (QWidget* lWidget : QApplication::topLevelWidgets()) {
      if (lWidget->objectName() == "frmMain" && lWidget->windowHandle() == AWatched)
        return lWidget;
    }
    return nullptr;
  }

  static void Walk(QWidget& AForm)
  {
    Report("caption", AForm.windowTitle());
    Report("size", QStringLiteral("%1x%2").arg(AForm.width()).arg(AForm.height()));
    Report("exposed", AForm.windowHandle() && AForm.windowHandle()->isExposed() ? "yes" : "no");
    Report("save dialog caption", QCoreApplication::translate("QFileDialog", "Save As"));
    if (qEnvironmentVariableIsSet("VELMORA_PROBE_SAVE")) {
      if (auto* lSave = AForm.findChild<QAction*>("miSave"))
        lSave->trigger(); // returns when the dialog has been answered and the file written
    }
    Report("closing", AForm.windowTitle());
    AForm.windowHandle()->close();
  }

  static void AnswerSaveDialog(QFileDialog& ADialog)
  {
    Report("dialog", ADialog.windowTitle());
    for (const QDialogButtonBox* lButtons : ADialog.findChildren<QDialogButtonBox*>()) {
      for (const QAbstractButton* lButton : lButtons->buttons())
        Report("dialog button", lButton->text());
    }
    ADialog.selectFile(qEnvironmentVariable("VELMORA_PROBE_SAVE"));
    QMetaObject::invokeMethod(&ADialog, "accept");
  }

  static void AnswerMessageBox(QMessageBox& ABox)
  {
    Report("message", ABox.text());
    ABox.done(QMessageBox::Ok);
  }

  bool FSeen = false;
};

} // namespace

class TWindowProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WindowProbe.json")

public:
  QObject* create(const QString& AKey, const QString&) override
  {
    if (AKey.compare(QLatin1String("velmoraprobe"), Qt::CaseInsensitive) != 0 || !QCoreApplication::instance())
      return nullptr;
    return new TWindowProbe;
  }
};

#include "WindowProbe.moc"
