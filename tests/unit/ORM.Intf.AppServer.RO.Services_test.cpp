// Every operation of the application server's services, checked against the operation tables of
// the contract as transcribed by hand below (never taken from the code's declarations): through the
// in-process channel to the server-side reader, each request must carry the service and operation
// names and the values of the table's kinds in its order, and each answer must reach the result and
// the out parameters in order.

#include "ORM/ORM.Intf.AppServer.RO.h"

#include "platform/remobjects/EROException.h"
#include "platform/remobjects/TFreeRORemoteService.h"
#include "platform/remobjects/TROBinMessage.h"

#include "tests/support/HexBytes.h"
#include "tests/support/InProcessChannel.h"
#include "tests/support/ROFixtures.h"
#include "tests/support/RORecordingSerializer.h"
#include "tests/support/ROServerDispatcher.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <functional>
#include <tuple>
#include <typeindex>

namespace {

// What a call did on the client's side: each parameter's C++ kind and its value before and after
// the call, the result, and the server's error when the call raised one.
struct TCallRecord {
  // Checks every service operation through the client interfaces of a TFreeRORemoteService whose
  // in-process channel hands each request to a TROServerDispatcher in the same test. Each row of
  // cOperations pairs hand-written parameter text with an Invoke made by Call. Call derives the
  // argument kinds from the member-pointer type, fills them from Sample or Stale, calls the
  // operation and records the values before and after in a TCallRecord. The fixture parses the row
  // into TTableParam entries, and WithKind maps each kind name to a C++ type and serializer
  // operation. Serve reads the request and writes sample answers by kind, and the test compares
  // the recorder's calls, the server's received values and the caller's out values. ServiceEdges
  // covers byte-level and ownership cases that the table cannot express.
  struct TParam {
    bool Output = false;
    std::type_index Type = typeid(void);
    std::string Before;
    std::string After;
  };
  // One entry per C++ parameter, in declaration order, so Params[i] matches table parameter i.
  std::vector<TParam> Params;
  // typeid(R) of the operation; void for operations without a result.
  std::type_index ResultType = typeid(void);
  // Stays empty for void operations and when the call raised.
  std::string Result;
  // The message of an EROServerException; empty when the call succeeded.
  std::string Error;
};

using TInvoke = std::function<TCallRecord(TRORemoteService&)>;

struct TOperationRow {
  const char* Service;
  const char* Operation;
  // As the table gives them: direction "Name": type, separated by ";".
  const char* Parameters;
  // The table's result type, or "none".
  const char* Result;
  // Runs the operation on a service and reports what the caller saw.
  TInvoke Invoke;
};

// gtest uses this to print a row, so failures show "Service.Operation" instead of raw bytes.
void PrintTo(const TOperationRow& ARow, std::ostream* AStream)
{
  *AStream << ARow.Service << "." << ARow.Operation;
}

// Values of each kind, distinct per seed, with texts that tell them apart.

std::string Render(const std::string& AValue)
{
  // Every rendering starts with its kind, so values of different kinds never compare equal.
  return "string \"" + AValue + "\"";
}
std::string Render(std::int32_t AValue)
{
  return "Integer " + std::to_string(AValue);
}
std::string Render(std::int64_t AValue)
{
  return "Int64 " + std::to_string(AValue);
}
std::string Render(bool AValue)
{
  return AValue ? "Boolean true" : "Boolean false";
}
std::string Render(double AValue)
{
  char lBuffer[32];
  // to_chars writes the shortest text that reads back to the same double, for example "45838.375".
  return "float64 " + std::string(lBuffer, std::to_chars(lBuffer, lBuffer + sizeof lBuffer, AValue).ptr);
}
std::string Render(TROZinssatz AValue)
{
  // Enumerations are rendered as their ordinal.
  return "TROZinssatz " + std::to_string(static_cast<int>(AValue));
}
template <class T> std::string Render(const std::unique_ptr<T>& AValue)
{
  // Objects, null included, are rendered through ROValueText.
  return ROValueText(AValue.get());
}

// Only the specializations below are defined; a kind without one has no Sample.
template <class T> T Sample(int ASeed);

template <> std::string Sample(int ASeed)
{
  // Besides ASCII, the text holds umlauts, the euro sign and an emoji, so strings carry multi-byte
  // characters both ways.
  return "Wert " + std::to_string(ASeed) + " äß€😀";
}
template <> std::int32_t Sample(int ASeed)
{
  // Seed 0 gives -7 and seed 1 gives -1007.
  return -1000 * ASeed - 7;
}
template <> std::int64_t Sample(int ASeed)
{
  // Seed 0 gives 2^40 and seed 1 gives 2^41 + 1, both beyond 32 bits.
  return (std::int64_t{1} << 40) * (ASeed + 1) + ASeed;
}
template <> bool Sample(int ASeed)
{
  // Even seeds give true.
  return ASeed % 2 == 0;
}
template <> double Sample(int ASeed)
{
  // The fraction .375 is exact in binary, so the value survives the round trip unchanged.
  return 45838.375 + ASeed;
}
template <> TROZinssatz Sample(int ASeed)
{
  // Seeds 0, 1 and 2 give the three bands in order.
  return static_cast<TROZinssatz>(ASeed % 3);
}
template <> std::unique_ptr<Binary> Sample(int ASeed)
{
  // Holds the boundary bytes 0x00 and 0xFF; the seed is cut to one byte, so -50 becomes 206.
  return std::make_unique<Binary>(TBytes{0x00, 0xFF, static_cast<std::uint8_t>(ASeed), 'B'});
}
template <> std::unique_ptr<TSQLStringList> Sample(int ASeed)
{
  auto lList = std::make_unique<TSQLStringList>();
  lList->Add("SELECT " + std::to_string(ASeed));
  // An empty string between two non-empty ones.
  lList->Add("");
  lList->Add("äß€");
  return lList;
}
template <> std::unique_ptr<TIntegerArray> Sample(int ASeed)
{
  auto lArray = std::make_unique<TIntegerArray>();
  lArray->Add(ASeed);
  lArray->Add(-1);
  // INT32_MIN checks the full range of the integer elements.
  lArray->Add(INT32_MIN);
  return lArray;
}
template <> std::unique_ptr<TParamArray> Sample(int ASeed)
{
  auto lArray = std::make_unique<TParamArray>();
  TParamDesc& lWithValue = lArray->Add();
  lWithValue.SetName("P" + std::to_string(ASeed));
  // Element 0 has a name and a two-byte value, element 1 a name only, and place 2 is empty.
  lWithValue.Value().Write("\x01\x02", 2);
  lArray->Add().SetName("ohne Wert");
  lArray->Add(nullptr);
  return lArray;
}
template <> std::unique_ptr<TParamMetaArray> Sample(int ASeed)
{
  auto lArray = std::make_unique<TParamMetaArray>();
  // A nested parameter array, an empty place and an empty parameter array.
  lArray->Add(Sample<std::unique_ptr<TParamArray>>(ASeed));
  lArray->Add(nullptr);
  lArray->Add();
  return lArray;
}
template <> std::unique_ptr<TDBParamArray> Sample(int ASeed)
{
  auto lArray = std::make_unique<TDBParamArray>();
  TDBParamDesc& lDatabase = lArray->Add();
  lDatabase.SetName("DB " + std::to_string(ASeed));
  lDatabase.SetId(ASeed);
  // Each list sample ends or contains an empty place, so absent elements cross the wire too.
  lArray->Add(nullptr);
  return lArray;
}
template <> std::unique_ptr<TBinaryList> Sample(int ASeed)
{
  auto lList = std::make_unique<TBinaryList>();
  // A stream, an empty place and an empty stream made by Add().
  lList->Add(Sample<std::unique_ptr<Binary>>(ASeed));
  lList->Add(nullptr);
  lList->Add();
  return lList;
}
template <> std::unique_ptr<TROVersionInfoList> Sample(int ASeed)
{
  auto lList = std::make_unique<TROVersionInfoList>();
  TROVersionInfo& lInfo = lList->Add();
  lInfo.SetModul(ASeed);
  lInfo.SetMinVersion("1.0");
  lInfo.SetMaxVersion("2.5." + std::to_string(ASeed));
  lList->Add(nullptr);
  return lList;
}

// What an out variable holds before the call: something the call must replace or clear.
template <class T> T Stale(int ASeed)
{
  // bool is negated from the in sample, and strings get a fixed text. Other kinds use seed -ASeed
  // - 50, so parameter 2 gets -52, a seed that the answers (99 and 100 up) never use.
  if constexpr (std::is_same_v<T, bool>)
    return !Sample<bool>(ASeed);
  else if constexpr (std::is_same_v<T, std::string>)
    return "stale";
  else
    return Sample<T>(-ASeed - 50);
}

// The C++ type that a kind of the tables is handed to the message as, and the serializer operation
// that carries it.
template <class F> void WithKind(const std::string& AKind, F&& AFunction)
{
  // Calls the templated lambda with the C++ type of the kind and the name of its serializer
  // operation; an unknown kind throws, so a typo in the table fails the test.
  if (AKind == "string")
    AFunction.template operator()<std::string>("UnicodeString");
  else if (AKind == "Integer")
    AFunction.template operator()<std::int32_t>("Integer");
  else if (AKind == "Int64")
    AFunction.template operator()<std::int64_t>("Int64");
  else if (AKind == "Boolean")
    AFunction.template operator()<bool>("Boolean");
  else if (AKind == "Double")
    AFunction.template operator()<double>("Double");
  else if (AKind == "DateTime" || AKind == "TDateTime")
    AFunction.template operator()<double>("DateTime");
  else if (AKind == "Binary")
    AFunction.template operator()<std::unique_ptr<Binary>>("Binary");
  else if (AKind == "TROZinssatz")
    AFunction.template operator()<TROZinssatz>("Enumerated");
  else if (AKind == "TParamArray")
    AFunction.template operator()<std::unique_ptr<TParamArray>>("Array");
  else if (AKind == "TParamMetaArray")
    AFunction.template operator()<std::unique_ptr<TParamMetaArray>>("Array");
  else if (AKind == "TSQLStringList")
    AFunction.template operator()<std::unique_ptr<TSQLStringList>>("Array");
  else if (AKind == "TDBParamArray")
    AFunction.template operator()<std::unique_ptr<TDBParamArray>>("Array");
  else if (AKind == "TBinaryList")
    AFunction.template operator()<std::unique_ptr<TBinaryList>>("Array");
  else if (AKind == "TIntegerArray")
    AFunction.template operator()<std::unique_ptr<TIntegerArray>>("Array");
  else if (AKind == "TROVersionInfoList")
    AFunction.template operator()<std::unique_ptr<TROVersionInfoList>>("Array");
  else
    throw std::invalid_argument("no kind " + AKind);
}

TParamAttributes KindAttributes(const std::string& AKind)
{
  // Only the date-time kinds carry paIsDateTime; every other kind goes without attributes.
  return AKind == "DateTime" || AKind == "TDateTime" ? TParamAttributes{paIsDateTime} : TParamAttributes{0};
}

struct TTableParam {
  std::string Direction;
  std::string Name;
  std::string Kind;
};

std::string Trimmed(const std::string& AText)
{
  // Strips spaces and backticks at both ends; text of nothing but these gives an empty string.
  const auto lBegin = AText.find_first_not_of(" `");
  const auto lEnd = AText.find_last_not_of(" `");
  return lBegin == std::string::npos ? std::string() : AText.substr(lBegin, lEnd - lBegin + 1);
}

// One parameter as the tables write it: in "Name": Kind (the kind possibly in backticks).
TTableParam ParseParameter(const std::string& AText)
{
  // For example `in "ASession": Int64` gives the direction "in", the name "ASession" and the kind
  // "Int64".
  const std::string lText = Trimmed(AText);
  const auto lOpen = lText.find('"');
  const auto lClose = lText.find("\": ", lOpen + 1);
  if (lOpen == std::string::npos || lClose == std::string::npos)
    throw std::invalid_argument("cannot read the parameter \"" + lText + "\"");
  TTableParam lParam{Trimmed(lText.substr(0, lOpen)), lText.substr(lOpen + 1, lClose - lOpen - 1),
                     Trimmed(lText.substr(lClose + 3))};
  // "var" is both sent and answered; "in" is only sent and "out" only answered.
  if (lParam.Direction != "in" && lParam.Direction != "out" && lParam.Direction != "var")
    throw std::invalid_argument("no direction in \"" + lText + "\"");
  return lParam;
}

std::vector<TTableParam> ParseParameters(const std::string& AText)
{
  std::vector<TTableParam> lParams;
  std::size_t lStart = 0;
  // Splits on ';'. An empty text gives no parameters, and each piece must parse or SetUp throws.
  while (lStart < AText.size()) {
    std::size_t lEnd = AText.find(';', lStart);
    if (lEnd == std::string::npos)
      lEnd = AText.size();
    lParams.push_back(ParseParameter(AText.substr(lStart, lEnd - lStart)));
    lStart = lEnd + 1;
  }
  return lParams;
}

std::string StripKind(std::string AKind)
{
  // Removes every backtick: "`Binary`" becomes "Binary", and "none" stays as is.
  std::erase(AKind, '`');
  return AKind;
}

// One parameter of the C++ operation: its storage, what is passed, and whether the call fills it.
template <class P> struct TArgument {
  using TDecayed = std::remove_cvref_t<P>;
  // Pointer parameters are in-objects: the test owns them in a unique_ptr and passes get().
  static constexpr bool cPointer = std::is_pointer_v<TDecayed>;
  using TStorage =
      std::conditional_t<cPointer, std::unique_ptr<std::remove_const_t<std::remove_pointer_t<TDecayed>>>, TDecayed>;
  // A non-const lvalue reference is out or var; const references, values and pointers are inputs.
  static constexpr bool cOutput = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

  TStorage Value{};

  void Prepare(int AIndex, TCallRecord& ARecord)
  {
    // Outputs start with a stale value that the answer must replace, inputs with the sample of
    // their index.
    Value = cOutput ? Stale<TStorage>(AIndex) : Sample<TStorage>(AIndex);
    // Params is filled in parameter order, so entry i belongs to parameter i.
    ARecord.Params.push_back({cOutput, typeid(TStorage), Render(Value), {}});
  }
  // For reference parameters the result binds to Value, so the operation writes straight into the
  // storage.
  P Pass()
  {
    if constexpr (cPointer)
      return Value.get();
    else
      return Value;
  }
  void Finish(int AIndex, TCallRecord& ARecord)
  {
    // Runs after the call even when it raised, which the failure test relies on.
    ARecord.Params[static_cast<std::size_t>(AIndex)].After = Render(Value);
  }
};

template <class I, class R, class... P> TInvoke Call(R (I::*AOperation)(P...))
{
  return [AOperation](TRORemoteService& AService) {
    TCallRecord lRecord;
    lRecord.ResultType = typeid(R);
    // Each parameter type gets a default-constructed TArgument.
    std::tuple<TArgument<P>...> lArguments;
    std::apply(
        [&](auto&... AArgument) {
          int lIndex = 0;
          (AArgument.Prepare(lIndex++, lRecord), ...);
        },
        lArguments);
    // The interface of the operation's service, taken from the remote service.
    const std::shared_ptr<I> lService = InterfaceCast<I>(AService);
    try {
      std::apply(
          [&](auto&... AArgument) {
            // Void operations leave Result empty.
            if constexpr (std::is_void_v<R>)
              (lService.get()->*AOperation)(AArgument.Pass()...);
            else
              lRecord.Result = Render((lService.get()->*AOperation)(AArgument.Pass()...));
          },
          lArguments);
    } catch (const EROServerException& E) {
      // Only server errors are recorded; any other exception leaves the lambda and fails the test.
      lRecord.Error = E.ServerMessage();
    }
    // The out values are read back whether or not the call succeeded.
    std::apply(
        [&](auto&... AArgument) {
          int lIndex = 0;
          (AArgument.Finish(lIndex++, lRecord), ...);
        },
        lArguments);
    return lRecord;
  };
}

// The operation tables, transcribed by hand: service name, operation, parameters in order, result.
const TOperationRow cOperations[] = {
    // Bank-code service
    {"TarvoBLZService", "GetBLZDatei", R"(var "ADatum": TDateTime; out "AError": string)", "Binary",
     Call(&ITarvoBLZService::GetBLZDatei)},
    {"TarvoBLZService", "BLZUpdateVerfuegbar", R"(in "Datum": TDateTime; out "AError": string)", "Boolean",
     Call(&ITarvoBLZService::BLZUpdateVerfuegbar)},
    // Database access service
    {"TarvoAppServer2Service", "Connect",
     R"(in "ADatabase": Integer; in "AClientPassword": string; out "AError": string)", "Int64",
     Call(&ITarvoAppServer2Service::Connect)},
    {"TarvoAppServer2Service", "CreateNewId", R"(in "ASession": Int64; out "AError": string)", "Integer",
     Call(&ITarvoAppServer2Service::CreateNewId)},
    {"TarvoAppServer2Service", "Disconnect", R"(in "ASession": Int64)", "string",
     Call(&ITarvoAppServer2Service::Disconnect)},
    {"TarvoAppServer2Service", "ExecSQL",
     R"(in "ASession": Int64; in "ASQL": string; in "AWithTrans": Boolean; out "AError": string)", "Integer",
     Call(&ITarvoAppServer2Service::ExecSQL)},
    {"TarvoAppServer2Service", "ExecSQLParam",
     R"(in "ASession": Int64; in "ASQL": string; in "AParams": `TParamArray`; in "AWithTrans": Boolean; out "AError": string)",
     "Integer", Call(&ITarvoAppServer2Service::ExecSQLParam)},
    {"TarvoAppServer2Service", "GetConnectType", R"(in "ASession": Int64; out "AError": string)", "Integer",
     Call(&ITarvoAppServer2Service::GetConnectType)},
    {"TarvoAppServer2Service", "GetDatabases", R"(in "AClientPassword": string)", "`TDBParamArray`",
     Call(&ITarvoAppServer2Service::GetDatabases)},
    {"TarvoAppServer2Service", "GetDBType", R"(in "ASession": Int64; out "AError": string)", "Integer",
     Call(&ITarvoAppServer2Service::GetDBType)},
    {"TarvoAppServer2Service", "GetTableFormat", R"(in "ASession": Int64; out "AError": string)", "string",
     Call(&ITarvoAppServer2Service::GetTableFormat)},
    {"TarvoAppServer2Service", "MultiSelect",
     R"(in "ASession": Int64; in "ASQLList": `TSQLStringList`; in "AFormat": Integer; out "AError": string)",
     "`TBinaryList`", Call(&ITarvoAppServer2Service::MultiSelect)},
    {"TarvoAppServer2Service", "Select",
     R"(in "ASession": Int64; in "ASQL": string; in "AFormat": Integer; out "AError": string)", "`Binary`",
     Call(&ITarvoAppServer2Service::Select)},
    {"TarvoAppServer2Service", "MultiExecSQL",
     R"(in "ASession": Int64; in "ASQLList": `TSQLStringList`; in "AWithTrans": Boolean; out "AError": string)",
     "`TIntegerArray`", Call(&ITarvoAppServer2Service::MultiExecSQL)},
    {"TarvoAppServer2Service", "MultExecSQLParam",
     R"(in "ASession": Int64; in "ASQLList": `TSQLStringList`; in "AParams": `TParamMetaArray`; in "AWithTrans": Boolean; out "AError": string)",
     "`TIntegerArray`", Call(&ITarvoAppServer2Service::MultExecSQLParam)},
    {"TarvoAppServer2Service", "MultiCreateNewId", R"(in "ASession": Int64; out "AError": string)", "`TIntegerArray`",
     Call(&ITarvoAppServer2Service::MultiCreateNewId)},
    // Full-service service
    {"TarvoFullServiceService", "SendData", R"(in "AData": string; in "AFileName": string)", "Boolean",
     Call(&ITarvoFullServiceService::SendData)},
    // Transfer service
    {"TarvoUebermittlungService", "CreateTempFile", R"(out "AError": string)", "string",
     Call(&ITarvoUebermittlungService::CreateTempFile)},
    {"TarvoUebermittlungService", "CreateTempFile2", R"(in "APC": Boolean; out "AError": string)", "string",
     Call(&ITarvoUebermittlungService::CreateTempFile2)},
    {"TarvoUebermittlungService", "IsBackupAllowed",
     R"(in "ADatei": string; in "AWerk": string; in "AMonth": Integer; out "AError": string)", "Boolean",
     Call(&ITarvoUebermittlungService::IsBackupAllowed)},
    {"TarvoUebermittlungService", "SaveBytes", R"(in "AFileName": string; in "ABytes": `Binary`; out "AError": string)",
     "Boolean", Call(&ITarvoUebermittlungService::SaveBytes)},
    {"TarvoUebermittlungService", "SaveBytes2",
     R"(in "AFileName": string; in "ABytes": `Binary`; in "APC": Boolean; out "AError": string)", "Boolean",
     Call(&ITarvoUebermittlungService::SaveBytes2)},
    {"TarvoUebermittlungService", "SaveFile",
     R"(in "AFile": `Binary`; in "AEmpfaenger": string; in "ADateien": string; in "AWerke": string; in "AInfo": string; in "AFileName": string; in "ABestaetigung": string; in "AGueltigAb": Integer; out "AError": string; out "ATarvoData": string)",
     "Boolean", Call(&ITarvoUebermittlungService::SaveFile)},
    {"TarvoUebermittlungService", "SaveFile2",
     R"(in "AFile": `Binary`; in "AEmpfaenger": string; in "ADateien": string; in "AWerke": string; in "AInfo": string; in "AFileName": string; in "ABestaetigung": string; in "AGueltigAb": Integer; in "APC": Boolean; out "AError": string; out "ATarvoData": string)",
     "Boolean", Call(&ITarvoUebermittlungService::SaveFile2)},
    {"TarvoUebermittlungService", "SetMonth",
     R"(in "ADatei": string; in "AWerk": string; in "AMonth": Integer; out "AError": string)", "Boolean",
     Call(&ITarvoUebermittlungService::SetMonth)},
    {"TarvoUebermittlungService", "SetzeVersion", R"(in "ADatei": string; in "AWerk": string; in "AVersion": string)",
     "Boolean", Call(&ITarvoUebermittlungService::SetzeVersion)},
    {"TarvoUebermittlungService", "WorkFile",
     R"(in "ASourceFileName": string; in "AEmpfaenger": string; in "ADateien": string; in "AWerke": string; in "AInfo": string; in "AFileName": string; in "ABestaetigung": string; in "AGueltigAb": Integer; out "AError": string; out "ATarvoData": string)",
     "Boolean", Call(&ITarvoUebermittlungService::WorkFile)},
    {"TarvoUebermittlungService", "WorkFile2",
     R"(in "ASourceFileName": string; in "AEmpfaenger": string; in "ADateien": string; in "AWerke": string; in "AInfo": string; in "AFileName": string; in "ABestaetigung": string; in "AGueltigAb": Integer; in "AOnlyPC": Boolean; out "AError": string; out "ATarvoData": string)",
     "Boolean", Call(&ITarvoUebermittlungService::WorkFile2)},
    {"TarvoUebermittlungService", "SetzeWinVersion",
     R"(in "ADatei": string; in "AWerk": string; in "AVersion": string)", "Boolean",
     Call(&ITarvoUebermittlungService::SetzeWinVersion)},
    // Backup service
    {"TarvoBackupService", "AppendBytes",
     R"(in "ABytes": `Binary`; in "AFileName": string; in "ADir": string; out "AError": string)", "none",
     Call(&ITarvoBackupService::AppendBytes)},
    {"TarvoBackupService", "CreateDir", R"(out "AError": string)", "string", Call(&ITarvoBackupService::CreateDir)},
    {"TarvoBackupService", "Ready", R"(in "ADir": string; out "AError": string)", "none",
     Call(&ITarvoBackupService::Ready)},
    // Retrieval service
    {"TarvoAbrufService", "MoveFile",
     R"(in "ADatei": string; in "AWerk": string; in "APassword": string; out "AError": string)", "Boolean",
     Call(&ITarvoAbrufService::MoveFile)},
    {"TarvoAbrufService", "SendRueckfluss",
     R"(in "ADatei": string; in "AWerk": string; in "APassword": string; out "AFile": `Binary`; out "AError": string)",
     "Boolean", Call(&ITarvoAbrufService::SendRueckfluss)},
    {"TarvoAbrufService", "GetEffektivZins",
     R"(in "APassword": string; in "AZinssatz": `TROZinssatz`; out "AError": string)", "`Binary`",
     Call(&ITarvoAbrufService::GetEffektivZins)},
    {"TarvoAbrufService", "GetEffektivZins2",
     R"(in "APassword": string; in "AJahrestyp": Integer; in "AJahr": Integer; in "AMonat": Integer; out "AError": string)",
     "Double", Call(&ITarvoAbrufService::GetEffektivZins2)},
    {"TarvoAbrufService", "GetWechselkurs", R"(in "APassword": string; in "AWaehrung": string; out "AError": string)",
     "`Binary`", Call(&ITarvoAbrufService::GetWechselkurs)},
    {"TarvoAbrufService", "GetWechselkurs2",
     R"(in "APassword": string; in "AWaehrung": string; in "ADatum": DateTime; out "AError": string)", "Double",
     Call(&ITarvoAbrufService::GetWechselkurs2)},
    {"TarvoAbrufService", "GetRueckfluss",
     R"(in "ADatei": string; in "AWerk": string; in "APassword": string; in "APC": Boolean; out "AFile": `Binary`; out "AError": string)",
     "Boolean", Call(&ITarvoAbrufService::GetRueckfluss)},
    {"TarvoAbrufService", "MoveFile2",
     R"(in "ADatei": string; in "AWerk": string; in "APassword": string; in "APC": Boolean; out "AError": string)",
     "Boolean", Call(&ITarvoAbrufService::MoveFile2)},
    // Update service
    {"TarvoUpdateService", "GetFile",
     R"(in "AFileName": string; in "AFileType": Integer; in "AVersion": Integer; out "ASaveToDB": Boolean; out "AError": string)",
     "`Binary`", Call(&ITarvoUpdateService::GetFile)},
    {"TarvoUpdateService", "GetFileNames",
     R"(in "AInstalledFiles": `Binary`; in "AVersion": Integer; out "AError": string)", "`Binary`",
     Call(&ITarvoUpdateService::GetFileNames)},
    {"TarvoUpdateService", "GetHelpFile", R"(out "AError": string)", "`Binary`",
     Call(&ITarvoUpdateService::GetHelpFile)},
    {"TarvoUpdateService", "GetVersionInfo", R"(out "AError": string)", "`TROVersionInfoList`",
     Call(&ITarvoUpdateService::GetVersionInfo)},
    {"TarvoUpdateService", "GetDateTime", R"(out "AError": string)", "DateTime",
     Call(&ITarvoUpdateService::GetDateTime)},
    // Tax-data service
    {"TarvoElstamService", "CalcSteuerNr",
     R"(in "ADatei": string; in "AWerk": string; out "AFinanzamt": string; out "ABundeslandNr": string; out "ABundeslandBEZ": string; out "AError": string)",
     "string", Call(&ITarvoElstamService::CalcSteuerNr)},
    {"TarvoElstamService", "CalcSteuerNr2",
     R"(in "ADatei": string; in "AWerk": string; out "AFinanzamt": string; out "AFinanzamtBEZ": string; out "ABundeslandNr": string; out "ABundeslandBEZ": string; out "AError": string)",
     "string", Call(&ITarvoElstamService::CalcSteuerNr2)},
    {"TarvoElstamService", "SendData",
     R"(in "ADatei": string; in "AWerk": string; in "AElstamStart": DateTime; in "AData": `Binary`; out "AError": string)",
     "none", Call(&ITarvoElstamService::SendData)},
    // Personnel-number file service
    {"TarvoSendPersNrFileService", "SendFile",
     R"(in "ADaten": `Binary`; in "AFileName": string; in "ABenutzer": string; in "APasswort": string; out "AError": string)",
     "none", Call(&ITarvoSendPersNrFileService::SendFile)},
    {"TarvoSendPersNrFileService", "ReceiveFile",
     R"(in "AFileName": string; in "ABenutzer": string; in "APasswort": string; out "AError": string)", "`Binary`",
     Call(&ITarvoSendPersNrFileService::ReceiveFile)},
};

// The client's message, with a recording serializer between the proxy and the message's own.
class TRecordingBinMessage : public TROBinMessage {
public:
  // The proxy writes and reads through this, so every serializer call is recorded.
  TROSerializer& Serializer() override { return FRecorder; }
  TRORecordingSerializer& Recorder() { return FRecorder; }

private:
  // The recorder passes each call on to the message's own serializer, which is built first as part
  // of the base.
  TRORecordingSerializer FRecorder{&TROBinMessage::Serializer()};
};

// What the server read and answered, as texts.
struct TServerSide {
  // The interface and message names read from the request.
  std::string InterfaceName;
  std::string MessageName;
  std::vector<std::string> Received; // the in and var values, in order
  // Stays -1 unless Serve ran, so a request that never reached it fails the check for 0.
  std::int64_t UnreadBytes = -1;
  std::string Result;
  // Indexed by parameter position; in parameters stay empty.
  std::vector<std::string> Sent; // per parameter: what the answer carried for it
};

class ServiceOperation : public testing::TestWithParam<TOperationRow> {
protected:
  void SetUp() override
  {
    ORM_Intf_AppServer_RO_Initialization();
    auto lMessage = std::make_unique<TRecordingBinMessage>();
    // Compression is on, so the requests and answers cross the channel compressed.
    lMessage->SetUseCompression(true);
    // The raw pointer is kept before FService takes ownership, for the checks later.
    FMessage = lMessage.get();
    FServer.SetKeys({});
    FService.SetMessage(std::move(lMessage));
    // Each request's bytes go to FServer.Dispatch, and the answer bytes it returns go back to the
    // client.
    FService.SetChannel(
        std::make_unique<TInProcessChannel>([this](const TBytes& ARequest) { return FServer.Dispatch(ARequest); }));
    // The row's texts are parsed once per test; a row that does not parse fails in SetUp.
    FParams = ParseParameters(GetParam().Parameters);
    FResultKind = StripKind(GetParam().Result);
  }

  void TearDown() override { ORM_Intf_AppServer_RO_Finalization(); }

  // Reads the request by the table's kinds and answers every result and out value by them.
  void Serve(TROBinMessage& ARequest, TROBinMessage& AResponse)
  {
    FSeen.InterfaceName = ARequest.InterfaceName();
    FSeen.MessageName = ARequest.MessageName();
    // The in and var values are read in table order, skipping out parameters.
    for (const TTableParam& lParam : FParams) {
      if (lParam.Direction == "out")
        continue;
      WithKind(lParam.Kind, [&]<class T>(const char*) {
        T lValue{};
        // The kind's attributes must match the ones the proxy wrote.
        ARequest.Read(lParam.Name, lValue, KindAttributes(lParam.Kind));
        FSeen.Received.push_back(Render(lValue));
      });
    }
    // After every table value is read nothing may remain in the request.
    FSeen.UnreadBytes = ARequest.UnreadBytes();
    if (FResultKind != "none") {
      WithKind(FResultKind, [&]<class T>(const char*) {
        // The result is always the sample of seed 99.
        const T lValue = Sample<T>(99);
        AResponse.Write("Result", lValue, KindAttributes(FResultKind));
        FSeen.Result = Render(lValue);
      });
    }
    // Sent holds one entry per parameter, so index i stays aligned with FParams.
    FSeen.Sent.assign(FParams.size(), {});
    for (std::size_t i = 0; i < FParams.size(); ++i) {
      if (FParams[i].Direction == "in")
        continue;
      WithKind(FParams[i].Kind, [&]<class T>(const char*) {
        // The answer for parameter i uses seed 100 + i: the out AError at position 1 gets "Wert
        // 101 …".
        const T lValue = Sample<T>(100 + static_cast<int>(i));
        AResponse.Write(FParams[i].Name, lValue, KindAttributes(FParams[i].Kind));
        FSeen.Sent[i] = Render(lValue);
      });
    }
  }

  // The serializer calls the table asks for: in and var values written, "Result" then the var and
  // out values read.
  std::vector<std::string> ExpectedCalls() const
  {
    std::vector<std::string> lCalls;
    // Builds one call text: ("Write", "TParamArray", "AParams") gives "WriteArray AParams", and a
    // string AError read back gives "ReadUnicodeString AError".
    const auto lAdd = [&](const char* AWay, const std::string& AKind, const std::string& AName) {
      WithKind(AKind, [&]<class T>(const char* AOperation) { lCalls.push_back(AWay + (AOperation + (" " + AName))); });
    };
    // First every in and var value is written, then "Result" is read, then every var and out
    // value.
    for (const TTableParam& lParam : FParams) {
      if (lParam.Direction != "out")
        lAdd("Write", lParam.Kind, lParam.Name);
    }
    if (FResultKind != "none")
      lAdd("Read", FResultKind, "Result");
    for (const TTableParam& lParam : FParams) {
      if (lParam.Direction != "in")
        lAdd("Read", lParam.Kind, lParam.Name);
    }
    return lCalls;
  }

  // Each test sets the handler before calling; FServer forwards each request to it.
  TROServerDispatcher::THandler FHandler;
  // Declared after FHandler, so the handler member exists when the dispatcher's lambda uses it.
  TROServerDispatcher FServer{[this](TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply& AReply) {
    FHandler(ARequest, AResponse, AReply);
  }};
  TFreeRORemoteService FService;
  TRecordingBinMessage* FMessage = nullptr;
  std::vector<TTableParam> FParams;
  std::string FResultKind;
  TServerSide FSeen;
};

TEST_P(ServiceOperation, RequestAndAnswerFollowTheTable)
{
  FHandler = [this](TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply&) { Serve(ARequest, AResponse); };
  const TCallRecord lCall = GetParam().Invoke(FService);
  // A server error here would make every later comparison meaningless.
  ASSERT_EQ(lCall.Error, "");

  EXPECT_EQ(FSeen.InterfaceName, GetParam().Service);
  EXPECT_EQ(FSeen.MessageName, GetParam().Operation);
  EXPECT_EQ(FMessage->LibraryName(), "TarvoAppServerLib");
  // Compares the recorded serializer calls in full: names, kinds, order and the date-time
  // operation.
  EXPECT_EQ(FMessage->Recorder().Calls(), ExpectedCalls()) << "names, kinds, order and date-time attributes";

  ASSERT_EQ(lCall.Params.size(), FParams.size()) << "the operation's parameters";
  // Received holds only in and var values, so it needs its own counter apart from i.
  std::size_t lRead = 0;
  for (std::size_t i = 0; i < FParams.size(); ++i) {
    const TTableParam& lParam = FParams[i];
    SCOPED_TRACE("parameter " + lParam.Name);
    // var and out parameters are outputs on the C++ side.
    EXPECT_EQ(lCall.Params[i].Output, lParam.Direction != "in");
    WithKind(lParam.Kind, [&]<class T>(const char*) { EXPECT_EQ(lCall.Params[i].Type, std::type_index(typeid(T))); });
    if (lParam.Direction != "out") {
      ASSERT_LT(lRead, FSeen.Received.size());
      // The caller's value before the call is what the server must have read.
      EXPECT_EQ(FSeen.Received[lRead++], lCall.Params[i].Before) << "the value that the server read";
    }
    if (lParam.Direction != "in") {
      // The caller's value after the call is what the server sent for that parameter.
      EXPECT_EQ(lCall.Params[i].After, FSeen.Sent[i]) << "the value that the caller received";
    }
  }
  // Every value the server read belongs to some parameter.
  EXPECT_EQ(lRead, FSeen.Received.size());
  EXPECT_EQ(FSeen.UnreadBytes, 0) << "the request carries exactly the table's values";
  if (FResultKind == "none") {
    EXPECT_EQ(lCall.ResultType, std::type_index(typeid(void)));
  } else {
    WithKind(FResultKind, [&]<class T>(const char*) { EXPECT_EQ(lCall.ResultType, std::type_index(typeid(T))); });
    EXPECT_EQ(lCall.Result, FSeen.Result);
  }
}

TEST_P(ServiceOperation, FailedDispatchLeavesOutStringsEmptyAndNoObjects)
{
  // Every request fails on the server side, so the client receives a server error for each
  // operation.
  FHandler = [](TROBinMessage&, TROBinMessage&, TROServerReply&) {
    throw EROTestServerError("EDatabaseError", "Keine Verbindung");
  };
  const TCallRecord lCall = GetParam().Invoke(FService);
  EXPECT_EQ(lCall.Error, "Keine Verbindung");
  ASSERT_EQ(lCall.Params.size(), FParams.size());
  for (std::size_t i = 0; i < FParams.size(); ++i) {
    if (FParams[i].Direction != "out")
      continue;
    SCOPED_TRACE("parameter " + FParams[i].Name);
    // Out parameters of kinds other than string and Binary keep their stale value.
    std::string lExpected = lCall.Params[i].Before; // a value of another kind is not preset
    if (FParams[i].Kind == "string")
      lExpected = Render(std::string());
    else if (FParams[i].Kind == "Binary")
      lExpected = "none";
    EXPECT_EQ(lCall.Params[i].After, lExpected);
  }
  // After the failure the message holds no stream.
  EXPECT_EQ(FMessage->Stream(), nullptr) << "the message is cleaned up before the error arrives";
}

INSTANTIATE_TEST_SUITE_P(Contract, ServiceOperation, testing::ValuesIn(cOperations),
                         [](const testing::TestParamInfo<TOperationRow>& AInfo) {
                           // Test names join service and operation, so the same operation name in
                           // two services stays distinct.
                           return std::string(AInfo.param.Service) + "_" + AInfo.param.Operation;
                         });

// The edge cases that the tables alone do not show.

class ServiceEdges : public testing::Test {
protected:
  void SetUp() override
  {
    ORM_Intf_AppServer_RO_Initialization();
    auto lMessage = std::make_unique<TROBinMessage>();
    lMessage->SetUseCompression(true);
    FService.SetMessage(std::move(lMessage));
    auto lChannel =
        std::make_unique<TInProcessChannel>([this](const TBytes& ARequest) { return FServer.Dispatch(ARequest); });
    // The raw pointer lets the tests read the requests the channel has passed on.
    FChannel = lChannel.get();
    FService.SetChannel(std::move(lChannel));
  }
  void TearDown() override { ORM_Intf_AppServer_RO_Finalization(); }

  TInProcessChannel* FChannel = nullptr;

  TROServerDispatcher::THandler FHandler;
  TROServerDispatcher FServer{[this](TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply& AReply) {
    FHandler(ARequest, AResponse, AReply);
  }};
  TFreeRORemoteService FService;
};

TEST_F(ServiceEdges, ParameterListRequestMatchesTheDocumentedBytes)
{
  FHandler = [](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    // ExecSQLParam reads these two values from the answer.
    AResponse.Write("Result", std::int32_t{1});
    AResponse.Write("AError", std::string());
  };
  TParamArray lParams;
  TParamDesc& lParam = lParams.Add();
  lParam.SetName("A");
  // One parameter with a one-byte value followed by an empty place.
  lParam.Value().Write("\x2A", 1);
  lParams.Add(nullptr);
  std::string lError;
  EXPECT_EQ(InterfaceCast<ITarvoAppServer2Service>(FService)->ExecSQLParam(1, "X", &lParams, true, lError), 1);
  ASSERT_EQ(FChannel->Requests().size(), 1u);
  // Comparing as hex text lets a failure show the differing bytes.
  EXPECT_EQ(BytesHex(FChannel->Requests()[0]), BytesHex(HexBytes(cExecSQLParamRequestHex)));
}

// The operation table sends one interest-rate band; each of the three goes as its own ordinal, the last value
// of the request (the enumeration's order is part of the contract).
TEST_F(ServiceEdges, GetEffektivZinsSendsEachInterestRateBandAsItsOrdinal)
{
  std::vector<TROZinssatz> lReceived;
  FHandler = [&lReceived](TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply&) {
    std::string lPassword;
    TROZinssatz lBand{};
    // The two in parameters are read in the order the table gives.
    ARequest.Read("APassword", lPassword, TParamAttributes{0});
    ARequest.Read("AZinssatz", lBand, TParamAttributes{0});
    lReceived.push_back(lBand);
    // An absent result stream, which the caller receives as null.
    AResponse.Write("Result", static_cast<const Binary*>(nullptr));
    AResponse.Write("AError", std::string());
  };
  const std::pair<TROZinssatz, std::uint8_t> lCases[] = {{zzBis1Jahr, 0}, {zz1Bis5Jahre, 1}, {zzUeber5Jahre, 2}};
  const auto lService = InterfaceCast<ITarvoAbrufService>(FService);
  for (const auto& [lBand, lOrdinal] : lCases) {
    std::string lError;
    EXPECT_EQ(lService->GetEffektivZins("Kennwort", lBand, lError), nullptr);
    const TBytes& lMessage = FServer.LastMessage();
    ASSERT_GE(lMessage.size(), 4u);
    // The band is the last four bytes of the request, its ordinal as a 32-bit little-endian
    // number: zz1Bis5Jahre ends in 01 00 00 00.
    EXPECT_EQ(TBytes(lMessage.end() - 4, lMessage.end()), (TBytes{lOrdinal, 0, 0, 0})) << int(lOrdinal);
  }
  EXPECT_EQ(lReceived, (std::vector<TROZinssatz>{zzBis1Jahr, zz1Bis5Jahre, zzUeber5Jahre}));
}

TEST_F(ServiceEdges, TwoSelectsGiveTwoDistinctStreamsOwnedByTheCaller)
{
  FHandler = [](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    // The answer is written from a stream on the stack, so the client must build its own copy.
    const Binary lData(TBytes{'x'});
    AResponse.Write("Result", &lData);
    AResponse.Write("AError", std::string());
  };
  const auto lService = InterfaceCast<ITarvoAppServer2Service>(FService);
  std::string lError;
  const std::unique_ptr<Binary> lFirst = lService->Select(1, "SELECT 1", 0, lError);
  const std::unique_ptr<Binary> lSecond = lService->Select(1, "SELECT 1", 0, lError);
  ASSERT_NE(lFirst, nullptr);
  ASSERT_NE(lSecond, nullptr);
  // Each call creates its own stream, owned by the unique_ptr that receives it.
  EXPECT_NE(lFirst.get(), lSecond.get());
}

TEST_F(ServiceEdges, AbsentObjectsInTheAnswerGiveNoObject)
{
  FHandler = [](TROBinMessage& ARequest, TROBinMessage& AResponse, TROServerReply&) {
    // One handler serves both calls, telling them apart by the message name.
    if (ARequest.MessageName() == "GetVersionInfo")
      AResponse.Write("Result", static_cast<const TROVersionInfoList*>(nullptr));
    else
      AResponse.Write("Result", true);
    if (ARequest.MessageName() == "SendRueckfluss")
      AResponse.Write("AFile", static_cast<const Binary*>(nullptr));
    AResponse.Write("AError", std::string());
  };
  std::string lError;
  EXPECT_EQ(InterfaceCast<ITarvoUpdateService>(FService)->GetVersionInfo(lError), nullptr);
  // The out stream starts out holding an object, which the absent answer must replace.
  auto lFile = std::make_unique<Binary>(TBytes{'o', 'l', 'd'});
  EXPECT_TRUE(InterfaceCast<ITarvoAbrufService>(FService)->SendRueckfluss("D", "W", "P", lFile, lError));
  EXPECT_EQ(lFile, nullptr) << "an absent value gives no object, not an empty one";
}

TEST_F(ServiceEdges, AnInParameterObjectStaysTheCallersAndUnchanged)
{
  FHandler = [](TROBinMessage&, TROBinMessage& AResponse, TROServerReply&) {
    AResponse.Write("Result", static_cast<const TIntegerArray*>(nullptr));
    AResponse.Write("AError", std::string());
  };
  TParamMetaArray lParams;
  // One parameter array holding one description named "A", without a value.
  lParams.Add().Add().SetName("A");
  TSQLStringList lStatements;
  lStatements.Add("UPDATE t SET a = :A");
  // The text before the call, to show that sending leaves the array unchanged.
  const std::string lBefore = ROValueText(&lParams);
  std::string lError;
  InterfaceCast<ITarvoAppServer2Service>(FService)->MultExecSQLParam(7, &lStatements, &lParams, true, lError);
  EXPECT_EQ(ROValueText(&lParams), lBefore);
  // Writing a description without a value must not create an empty stream on it.
  EXPECT_EQ(lParams[0]->GetItems(0)->HeldValue(), nullptr) << "writing never creates a stream";
}

} // namespace
