#include "app/Https.Main.h"

#include "ORM/ORM.Enum.XData.h"
#include "ORM/ORM.Func.Proxy.h"
#include "ORM/ORM.Func.RO.Sync.h"
#include "ORM/ORM.Func.XData.Sync.h"
#include "ORM/ORM.Intf.AppServer.RO.h"
#include "ORM/ORM.Intf.AppServer.XData.h"
#include "ORM/RTL.Func.RemObjects.Key.h"
#include "RTL/RTL.Func.System.h"
#include "app/Https.Main.Resource.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Anchors.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/BusyScope.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/MemoLines.h"
#include "platform/vcl/MemoScrollBar.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RtfReader.h"

#include <QCloseEvent>
#include <QFile>
#include <QShowEvent>

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

// The help document ships inside the program (help.qrc); the resource of a static library must be
// registered by name, outside any namespace.
static QString HelpDocument()
{
  Q_INIT_RESOURCE(help);
  QFile lFile(QStringLiteral(":/help.rtf"));
  return lFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(lFile.readAll()) : QString();
}

namespace {

using namespace HttpsMainResource;

// Any channel kind but 2 and 3: the Synapse channel after OpenSSL has been made its TLS layer.
constexpr std::uint8_t cSynapseOverOpenSSL = 5;

struct TTestCall {
  std::string_view Announcement;
  std::optional<std::uint8_t> ChannelKind; // RemObjects calls only
  std::uint8_t ServerIndex;
};

// In the order of the run; calls 2k and 2k+1 form a group (WinInet, Synapse, XData).
constexpr std::array<TTestCall, 6> cTestCalls = {{
    {SAufrufRemObjectsWinAPIServer1, cWinInetChannelKind, 0},
    {SAufrufRemObjectsWinAPIServer2, cWinInetChannelKind, 1},
    {SAufrufRemObjectsSynapseServer1, cSynapseOverOpenSSL, 0},
    {SAufrufRemObjectsSynapseServer2, cSynapseOverOpenSSL, 1},
    {SAufrufXDataServer1, std::nullopt, 0},
    {SAufrufXDataServer2, std::nullopt, 1},
}};

using TTestErrors = std::array<std::string, cTestCalls.size()>;

bool GroupSucceeded(const TTestErrors& AErrors, std::size_t AGroup)
{
  return AErrors[2 * AGroup].empty() && AErrors[2 * AGroup + 1].empty();
}

QString OutcomeLine(const std::string& AError)
{
  return AError.empty() ? QString::fromUtf8(SErfolgreich) : QString::fromUtf8(SFehler) + QString::fromStdString(AError);
}

} // namespace

std::string ErrorTextOf(const std::exception& AError)
{
  const std::string lMessage = AError.what();
  return lMessage.empty() ? std::string(SUnbekannterFehler) : lMessage;
}

// Marks a test run for closeEvent while it lasts; a close request made meanwhile takes effect when the
// run ends, also when an error ends it.
class TfrmMain::TRunScope {
public:
  explicit TRunScope(TfrmMain& AForm) : FForm(AForm) { FForm.FRunning = true; }
  ~TRunScope()
  {
    FForm.FRunning = false;
    if (std::exchange(FForm.FCloseRequested, false))
      FForm.close();
  }
  TRunScope(const TRunScope&) = delete;
  TRunScope& operator=(const TRunScope&) = delete;

private:
  TfrmMain& FForm;
};

TfrmMain::TfrmMain(QWidget* AParent) : QWidget(AParent)
{
  setupUi(this);
  moRTFLines->setPlainText(HelpDocument());
  InstallMemoScrollBar(*moFehler);    // a run adds line after line
  InstallLeftToRightLines(*moFehler); // every line reads as the program wrote it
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

void TfrmMain::closeEvent(QCloseEvent* AEvent)
{
  if (FRunning) {
    FCloseRequested = true;
    AEvent->ignore();
    return;
  }
  QWidget::closeEvent(AEvent);
}

void TfrmMain::btTestenClick()
{
  // Only a programmatic click can arrive while a run lasts (input is dropped); one run at a time.
  if (FRunning)
    return;
  TBusyScope lBusy;
  const TRunScope lRun(*this);
  TMemoLines lLines(*moFehler);
  const auto lAdd = [&](const QString& ALine) {
    lLines.Add(ALine);
    lBusy.ProcessMessages();
  };

  lLines.Clear();
  ForceRelease = true;
  // A proxy configuration script fixed since the last run counts in this one.
  RenewSystemProxySettingsForCalls();
  TTestErrors lErrors;
  for (std::size_t lCall = 0; lCall < cTestCalls.size(); ++lCall) {
    const TTestCall& lTestCall = cTestCalls[lCall];
    lAdd(QString::fromUtf8(lTestCall.Announcement));
    const std::string lURL = lTestCall.ChannelKind ? std::string() : GetXDataURL(lTestCall.ServerIndex, false, false);
    const TProxyDesc lProxyDesc = ReadProxyDesc();
    if (lTestCall.ChannelKind)
      TestRemObjects(*lTestCall.ChannelKind, lTestCall.ServerIndex, lProxyDesc, lErrors[lCall]);
    else
      TestXData(lURL, lProxyDesc, lErrors[lCall]);
    // Every text of a peer's in it has passed the gate of the stack that received it (PeerText.h).
    lAdd(OutcomeLine(lErrors[lCall]));
    lAdd(QString());
  }

  const bool lWinInet = GroupSucceeded(lErrors, 0);
  const bool lSynapse = GroupSucceeded(lErrors, 1);
  const bool lXData = GroupSucceeded(lErrors, 2);
  SetControlColor(*moFehler, (lWinInet || lSynapse) && lXData ? clGreen : clRed);
  SetFontColor(*moFehler, clWhite);
  lBusy.ProcessMessages();
}

void TfrmMain::TestRemObjects(std::uint8_t AChannelKind, std::uint8_t AIndex, const TProxyDesc& AProxyDesc,
                              std::string& AError)
{
  AError.clear();
  try {
    std::string lURL;
    GetRemObjectsURL(AIndex, false, lURL);
    const std::string lSendKey = GetRemObjectsSendKey(0);
    const std::string lRecvKey = GetRemObjectsRecvKey(0);
    const std::unique_ptr<TFreeRORemoteService> lRemoteService =
        CreateRemoteService("TarvoBLZService", AChannelKind, AProxyDesc, lURL, lSendKey, lRecvKey);
    const TDateTime lDatum = Now();
    // Declared after the remote service, so the proxy is released before the service frees its message and
    // channel. The server's answer and its error text are not looked at.
    const std::shared_ptr<ITarvoBLZService> lService = InterfaceCast<ITarvoBLZService>(*lRemoteService);
    std::string lServerError;
    lService->BLZUpdateVerfuegbar(lDatum, lServerError);
  } catch (const std::exception& E) {
    AError = ErrorTextOf(E);
  }
}

void TfrmMain::TestXData(const std::string& AURL, const TProxyDesc& AProxyDesc, std::string& AError)
{
  AError.clear();
  try {
    const std::unique_ptr<TXDataClient> lClient = TXDataSync::CreateClient(AURL, xdEnrypted, AProxyDesc, {});
    const TDateTime lDatum = Now();
    // Declared after the client, so it is released before the client is freed.
    const std::shared_ptr<IAppServerBLZ> lService = lClient->Service<IAppServerBLZ>();
    // The server's error text is the call's, as the gate of the XData client shows it.
    lService->BLZUpdateVerfuegbar(lDatum, AError);
  } catch (const std::exception& E) {
    AError = ErrorTextOf(E);
  }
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
