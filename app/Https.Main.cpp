#include "app/Https.Main.h"

#include "platform/vcl/Anchors.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/MemoLines.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RtfReader.h"

#include <QFile>
#include <QShowEvent>

// The help document ships inside the program (help.qrc); the resource of a static library must be
// registered by name, outside any namespace.
static QString HelpDocument()
{
  Q_INIT_RESOURCE(help);
  QFile lFile(QStringLiteral(":/help.rtf"));
  return lFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(lFile.readAll()) : QString();
}

TfrmMain::TfrmMain(QWidget* AParent) : QWidget(AParent)
{
  setupUi(this);
  moRTFLines->setPlainText(HelpDocument());
  InstallAnchors(pnAll, pnAll->minimumSize());
  SetPopupMenu(moFehler, pmFehler);
  ConnectEvent(btTesten, &QPushButton::clicked, this, &TfrmMain::btTestenClick);
  ConnectEvent(cxProxy, &QCheckBox::toggled, this, &TfrmMain::cxProxyClick);
  ConnectEvent(miSave, &QAction::triggered, this, &TfrmMain::miSaveClick);
  PositionScreenCenter(*this);
}

void TfrmMain::showEvent(QShowEvent* AEvent)
{
  QWidget::showEvent(AEvent);
  if (!AEvent->spontaneous())
    TApplication::HandleEvent(this, [this] { FormShow(); });
}

void TfrmMain::FormShow()
{
  // The document is 7-bit, so every text encoding gives the same bytes.
  const QByteArray lRtf = TMemoLines(*moRTFLines).Text().toUtf8();
  TRtfReader::Load(lRtf, *moInfo->document());
}

void TfrmMain::btTestenClick()
{
  // The test run lands here.
}

void TfrmMain::cxProxyClick()
{
  const bool lChecked = cxProxy->isChecked();
  edProxy->setEnabled(lChecked);
  edBenutzername->setEnabled(lChecked);
  edPasswort->setEnabled(lChecked);
}

void TfrmMain::miSaveClick()
{
  if (!sdSave->Execute())
    return;
  TMemoLines(*moFehler).SaveToFile(sdSave->FileName());
}

TProxyDesc TfrmMain::ReadProxyDesc() const
{
  TProxyDesc lProxyDesc = TProxyDesc::Create();
  if (cxProxy->isChecked()) {
    lProxyDesc.Password = edPasswort->text().toStdString();
    lProxyDesc.Proxy = edProxy->text().toStdString();
    lProxyDesc.User = edBenutzername->text().toStdString();
  }
  return lProxyDesc;
}
