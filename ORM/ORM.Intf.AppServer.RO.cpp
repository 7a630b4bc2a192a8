/*
 * Describes the application server's RemObjects interface on the client side: enumeration type
 * infos, complex and array types with their field tables, and one proxy class per service. Each
 * proxy method makes a single Exchange call labelled by Op with the library name and an operation
 * name. Each call lists the parameters in the order of the method's signature: In for inputs, Out
 * for outputs, and Var for one by-reference date. Results come back as the template type, and
 * pointer results are owned by the caller. The initialization step registers the types, proxies
 * and enumerations from three lists, and the finalization step removes them again.
 */
#include "ORM/ORM.Intf.AppServer.RO.h"

#include "platform/remobjects/ROClassRegistry.h"
#include "platform/remobjects/ROEnumRegistry.h"
#include "platform/remobjects/ROProxyRegistry.h"

#include <utility>
#include <vector>

namespace {

// Every request of the library names it (the binary message does not transmit it).
TROOperation Op(const char* AMessageName)
{
  // Builds a new operation record for each call, pairing the fixed library name with AMessageName;
  // for example, Op("Select") labels the single-query exchange.
  return {cTarvoAppServerLibName, AMessageName};
}

// Pairs an interface id with the proxy class registered for it; the class pointer refers to one of
// the static Class objects defined below.
struct TProxyEntry {
  TGUID IID;
  const TROProxyClass* ProxyClass;
};

// The registration lists; their order is the order of registration and of removal.
const std::vector<const TROClass*> cTypes = {
    &TParamDesc::Class,       &TDBParamDesc::Class,  &TROSVData::Class,          &TROVersionInfo::Class,
    &TBinaryList::Class,      &TDBParamArray::Class, &TIntegerArray::Class,      &TParamArray::Class,
    &TParamMetaArray::Class,  &TROSVDataList::Class, &TROVersionInfoList::Class, &TSQLStringList::Class,
    &TWideStringArray::Class,
};

// Nine entries, one for each service proxy defined here; each IID is also the key under which
// finalization removes the proxy.
const std::vector<TProxyEntry> cProxies = {
    {ITarvoFullServiceService::IID, &TTarvoFullServiceService_Proxy::Class},
    {ITarvoUebermittlungService::IID, &TTarvoUebermittlungService_Proxy::Class},
    {ITarvoAbrufService::IID, &TTarvoAbrufService_Proxy::Class},
    {ITarvoBackupService::IID, &TTarvoBackupService_Proxy::Class},
    {ITarvoUpdateService::IID, &TTarvoUpdateService_Proxy::Class},
    {ITarvoAppServer2Service::IID, &TTarvoAppServer2Service_Proxy::Class},
    {ITarvoBLZService::IID, &TTarvoBLZService_Proxy::Class},
    {ITarvoElstamService::IID, &TTarvoElstamService_Proxy::Class},
    {ITarvoSendPersNrFileService::IID, &TTarvoSendPersNrFileService_Proxy::Class},
};

// The addresses of the TypeInfo results can be taken during static initialisation because each
// info is a function-local static, built on its first call.
const std::vector<const TTypeInfo*> cEnums = {
    &TypeInfo<TROGeschlecht>(),
    &TypeInfo<TROSteuerStatus>(),
    &TypeInfo<TROSVStatus>(),
    &TypeInfo<TROZinssatz>(),
};

} // namespace

// Enumerations

template <> const TTypeInfo& TypeInfo<TROGeschlecht>()
{
  // The names are stored in the listed order, and registration later maps each of them to itself.
  static const TTypeInfo lInfo{TTypeKind::tkEnumeration, "TROGeschlecht", {"gtNull", "gtMaennlich", "gtWeiblich"}};
  return lInfo;
}

template <> const TTypeInfo& TypeInfo<TROSteuerStatus>()
{
  // Three values, with stNull first like the other null-led enumerations.
  static const TTypeInfo lInfo{
      TTypeKind::tkEnumeration, "TROSteuerStatus", {"stNull", "stAGPartnerAbkoemmling", "stGesellschafter"}};
  return lInfo;
}

template <> const TTypeInfo& TypeInfo<TROSVStatus>()
{
  // Five values; the registration loop maps each listed name to itself, so the text sent is the
  // same as the name here.
  static const TTypeInfo lInfo{
      TTypeKind::tkEnumeration, "TROSVStatus", {"svNull", "svStornieren", "svStorniert", "svAngemeldet", "svAnmelden"}};
  return lInfo;
}

template <> const TTypeInfo& TypeInfo<TROZinssatz>()
{
  // Unlike the other three, this enumeration has no null value; its first entry is zzBis1Jahr.
  static const TTypeInfo lInfo{
      TTypeKind::tkEnumeration, "TROZinssatz", {"zzBis1Jahr", "zz1Bis5Jahre", "zzUeber5Jahre"}};
  return lInfo;
}

// Complex types: each field in declaration order with its position in name order.

const TROClass TParamDesc::Class{"TParamDesc", &TROComplexType::Class, &CreateROComplexType<TParamDesc>};
// Name sorts before Value, so the positions 1 and 2 happen to match the declaration order.
const TROFields<TParamDesc, 2> TParamDesc::cFields = ROFields<TParamDesc>({
    {RO_FIELD(TParamDesc, Name), 1},
    {RO_FIELD(TParamDesc, Value), 2},
});

Binary& TParamDesc::Value()
{
  // Value never hands back a dangling reference: an absent binary is created empty on first
  // access, so even reading the field can allocate.
  if (fValue == nullptr)
    fValue = std::make_unique<Binary>();
  return *fValue;
}

std::unique_ptr<Binary> TParamDesc::SetValue(std::unique_ptr<Binary> AValue)
{
  // The swap hands the previous binary back to the caller, who then owns it; passing nullptr
  // clears the field and returns what it held.
  std::swap(fValue, AValue);
  return AValue;
}

const TROClass TDBParamDesc::Class{"TDBParamDesc", &TROComplexType::Class, &CreateROComplexType<TDBParamDesc>};
// Declared Name then Id, but Id sorts first, so Name gets position 2 and Id position 1.
const TROFields<TDBParamDesc, 2> TDBParamDesc::cFields = ROFields<TDBParamDesc>({
    {RO_FIELD(TDBParamDesc, Name), 2},
    {RO_FIELD(TDBParamDesc, Id), 1},
});

const TROClass TROVersionInfo::Class{"TROVersionInfo", &TROComplexType::Class, &CreateROComplexType<TROVersionInfo>};
// The sorted order is MaxVersion, MinVersion, Modul, so the positions run 3, 2, 1 against the
// declaration order.
const TROFields<TROVersionInfo, 3> TROVersionInfo::cFields = ROFields<TROVersionInfo>({
    {RO_FIELD(TROVersionInfo, Modul), 3},
    {RO_FIELD(TROVersionInfo, MinVersion), 2},
    {RO_FIELD(TROVersionInfo, MaxVersion), 1},
});

const TROClass TROSVData::Class{"TROSVData", &TROComplexType::Class, &CreateROComplexType<TROSVData>};
// Names are ranked without regard to case: PersBrId is 19 and PGS 21, though in ASCII 'G' sorts
// before 'e'. The last seven entries are declared after Werk yet rank inside the list; for
// example, Monat is 32nd declared but 15th by name. Adding a field means renumbering every field
// whose name sorts after it and raising the count of 38 in the template argument.
const TROFields<TROSVData, 38> TROSVData::cFields = ROFields<TROSVData>({
    {RO_FIELD(TROSVData, AbwBtrNr), 1},
    {RO_FIELD(TROSVData, AbwKK), 2},
    {RO_FIELD(TROSVData, AbwKKBtrNr), 3},
    {RO_FIELD(TROSVData, Anschriftzusatz), 4},
    {RO_FIELD(TROSVData, BtrNr), 5},
    {RO_FIELD(TROSVData, Datei), 6},
    {RO_DATETIME_FIELD(TROSVData, Eintrittsdatum), 7},
    {RO_DATETIME_FIELD(TROSVData, Geburtsdatum), 8},
    {RO_FIELD(TROSVData, Geburtsname), 9},
    {RO_FIELD(TROSVData, Geburtsort), 10},
    {RO_FIELD(TROSVData, Geschlecht), 11},
    {RO_FIELD(TROSVData, KK), 12},
    {RO_FIELD(TROSVData, KKBtrNr), 13},
    {RO_FIELD(TROSVData, LandKN), 14},
    {RO_FIELD(TROSVData, Name), 16},
    {RO_FIELD(TROSVData, Namenszusatz), 17},
    {RO_FIELD(TROSVData, Ort), 18},
    {RO_FIELD(TROSVData, PersBrId), 19},
    {RO_FIELD(TROSVData, PersNr), 20},
    {RO_FIELD(TROSVData, PGS), 21},
    {RO_FIELD(TROSVData, PLZ), 22},
    {RO_FIELD(TROSVData, RVNr), 23},
    {RO_FIELD(TROSVData, Staat), 24},
    {RO_FIELD(TROSVData, SteuerStatus), 25},
    {RO_FIELD(TROSVData, Strasse), 31},
    {RO_FIELD(TROSVData, SVId), 32},
    {RO_FIELD(TROSVData, SVStatus), 34},
    {RO_FIELD(TROSVData, Titel), 35},
    {RO_FIELD(TROSVData, Vorname), 36},
    {RO_FIELD(TROSVData, Vorsatzwort), 37},
    {RO_FIELD(TROSVData, Werk), 38},
    {RO_FIELD(TROSVData, Monat), 15},
    {RO_DATETIME_FIELD(TROSVData, StornoEintrittsdatum), 27},
    {RO_FIELD(TROSVData, StornoPGS), 28},
    {RO_FIELD(TROSVData, StornoSteuerStatus), 30},
    {RO_FIELD(TROSVData, StornoStaat), 29},
    {RO_FIELD(TROSVData, StornoBtrNr), 26},
    {RO_FIELD(TROSVData, SVPersNrID), 33},
});

// Arrays

const TROClass TBinaryList::Class{"TBinaryList", &TROArray::Class, &CreateROComplexType<TBinaryList>};
// Each array class names TROArray::Class as its parent and creates instances through
// CreateROComplexType, like the complex types; TDBParamArray is the result type of GetDatabases.
const TROClass TDBParamArray::Class{"TDBParamArray", &TROArray::Class, &CreateROComplexType<TDBParamArray>};
// TIntegerArray is what MultiExecSQL, MultExecSQLParam and MultiCreateNewId return.
const TROClass TIntegerArray::Class{"TIntegerArray", &TROArray::Class, &CreateROComplexType<TIntegerArray>};
// TParamArray is the parameter list of ExecSQLParam; TParamMetaArray below serves MultExecSQLParam
// instead.
const TROClass TParamArray::Class{"TParamArray", &TROArray::Class, &CreateROComplexType<TParamArray>};
const TROClass TParamMetaArray::Class{"TParamMetaArray", &TROArray::Class, &CreateROComplexType<TParamMetaArray>};
const TROClass TROSVDataList::Class{"TROSVDataList", &TROArray::Class, &CreateROComplexType<TROSVDataList>};
// TROVersionInfoList is the result type of GetVersionInfo.
const TROClass TROVersionInfoList::Class{"TROVersionInfoList", &TROArray::Class,
                                         &CreateROComplexType<TROVersionInfoList>};
// TSQLStringList is the list that MultiSelect, MultiExecSQL and MultExecSQLParam take as ASQLList.
const TROClass TSQLStringList::Class{"TSQLStringList", &TROArray::Class, &CreateROComplexType<TSQLStringList>};
const TROClass TWideStringArray::Class{"TWideStringArray", &TROArray::Class, &CreateROComplexType<TWideStringArray>};

// Bank-code service

const TROProxyClass TTarvoBLZService_Proxy::Class{"TTarvoBLZService_Proxy", &CreateROProxy<TTarvoBLZService_Proxy>};

// The fixed service name this proxy reports; every proxy here returns its own constant text in the
// same way.
std::string TTarvoBLZService_Proxy::GetInterfaceName() const
{
  return "TarvoBLZService";
}

std::unique_ptr<Binary> TTarvoBLZService_Proxy::GetBLZDatei(TDateTime& ADatum, std::string& AError)
{
  // ADatum is taken by reference and goes through Var instead of In; it is the only parameter in
  // this unit sent that way. The caller owns the returned Binary.
  return Exchange<std::unique_ptr<Binary>>(Op("GetBLZDatei"), Var("ADatum", ADatum, paIsDateTime),
                                           Out("AError", AError));
}

bool TTarvoBLZService_Proxy::BLZUpdateVerfuegbar(TDateTime ADatum, std::string& AError)
{
  // The input goes out under the name Datum, not ADatum as in GetBLZDatei, and carries the
  // paIsDateTime flag.
  return Exchange<bool>(Op("BLZUpdateVerfuegbar"), In("Datum", ADatum, paIsDateTime), Out("AError", AError));
}

// Database access service

const TROProxyClass TTarvoAppServer2Service_Proxy::Class{"TTarvoAppServer2Service_Proxy",
                                                         &CreateROProxy<TTarvoAppServer2Service_Proxy>};

// A constant text like the other proxies' names; nothing here depends on the session state.
std::string TTarvoAppServer2Service_Proxy::GetInterfaceName() const
{
  return "TarvoAppServer2Service";
}

std::int64_t TTarvoAppServer2Service_Proxy::Connect(std::int32_t ADatabase, const std::string& AClientPassword,
                                                    std::string& AError)
{
  // Returns a 64-bit session number that every call below takes as ASession, except GetDatabases.
  return Exchange<std::int64_t>(Op("Connect"), In("ADatabase", ADatabase), In("AClientPassword", AClientPassword),
                                Out("AError", AError));
}

std::int32_t TTarvoAppServer2Service_Proxy::CreateNewId(std::int64_t ASession, std::string& AError)
{
  // Returns a single 32-bit id; MultiCreateNewId returns an array instead.
  return Exchange<std::int32_t>(Op("CreateNewId"), In("ASession", ASession), Out("AError", AError));
}

std::string TTarvoAppServer2Service_Proxy::Disconnect(std::int64_t ASession)
{
  // Like GetDatabases, this call has no AError output; the returned text is its only answer.
  return Exchange<std::string>(Op("Disconnect"), In("ASession", ASession));
}

std::int32_t TTarvoAppServer2Service_Proxy::ExecSQL(std::int64_t ASession, const std::string& ASQL, bool AWithTrans,
                                                    std::string& AError)
{
  // ExecSQLParam below is this same call with a parameter array inserted between the SQL text and
  // AWithTrans.
  return Exchange<std::int32_t>(Op("ExecSQL"), In("ASession", ASession), In("ASQL", ASQL), In("AWithTrans", AWithTrans),
                                Out("AError", AError));
}

std::int32_t TTarvoAppServer2Service_Proxy::ExecSQLParam(std::int64_t ASession, const std::string& ASQL,
                                                         const TParamArray* AParams, bool AWithTrans,
                                                         std::string& AError)
{
  // AParams is borrowed: only the const pointer is passed on, and the array stays with the caller.
  return Exchange<std::int32_t>(Op("ExecSQLParam"), In("ASession", ASession), In("ASQL", ASQL), In("AParams", AParams),
                                In("AWithTrans", AWithTrans), Out("AError", AError));
}

std::int32_t TTarvoAppServer2Service_Proxy::GetConnectType(std::int64_t ASession, std::string& AError)
{
  // Sends the session alone; GetDBType below has the same shape.
  return Exchange<std::int32_t>(Op("GetConnectType"), In("ASession", ASession), Out("AError", AError));
}

std::unique_ptr<TDBParamArray> TTarvoAppServer2Service_Proxy::GetDatabases(const std::string& AClientPassword)
{
  // Needs no session, only the client password; the caller owns the returned TDBParamArray.
  return Exchange<std::unique_ptr<TDBParamArray>>(Op("GetDatabases"), In("AClientPassword", AClientPassword));
}

std::int32_t TTarvoAppServer2Service_Proxy::GetDBType(std::int64_t ASession, std::string& AError)
{
  // The same shape as GetConnectType: the session goes in, and a 32-bit number and AError come
  // back.
  return Exchange<std::int32_t>(Op("GetDBType"), In("ASession", ASession), Out("AError", AError));
}

std::string TTarvoAppServer2Service_Proxy::GetTableFormat(std::int64_t ASession, std::string& AError)
{
  // Returns text, where GetConnectType and GetDBType return numbers.
  return Exchange<std::string>(Op("GetTableFormat"), In("ASession", ASession), Out("AError", AError));
}

std::unique_ptr<TBinaryList> TTarvoAppServer2Service_Proxy::MultiSelect(std::int64_t ASession,
                                                                        const TSQLStringList* ASQLList,
                                                                        std::int32_t AFormat, std::string& AError)
{
  // Sends a borrowed list of SQL texts with one AFormat for the whole list; the caller owns the
  // returned TBinaryList.
  return Exchange<std::unique_ptr<TBinaryList>>(Op("MultiSelect"), In("ASession", ASession), In("ASQLList", ASQLList),
                                                In("AFormat", AFormat), Out("AError", AError));
}

std::unique_ptr<Binary> TTarvoAppServer2Service_Proxy::Select(std::int64_t ASession, const std::string& ASQL,
                                                              std::int32_t AFormat, std::string& AError)
{
  // The single-query form of MultiSelect: one SQL text goes in, and one owned Binary comes out.
  return Exchange<std::unique_ptr<Binary>>(Op("Select"), In("ASession", ASession), In("ASQL", ASQL),
                                           In("AFormat", AFormat), Out("AError", AError));
}

std::unique_ptr<TIntegerArray> TTarvoAppServer2Service_Proxy::MultiExecSQL(std::int64_t ASession,
                                                                           const TSQLStringList* ASQLList,
                                                                           bool AWithTrans, std::string& AError)
{
  // The caller owns the returned TIntegerArray; the SQL list is borrowed, as in MultiSelect.
  return Exchange<std::unique_ptr<TIntegerArray>>(Op("MultiExecSQL"), In("ASession", ASession),
                                                  In("ASQLList", ASQLList), In("AWithTrans", AWithTrans),
                                                  Out("AError", AError));
}

// Spelled "MultExecSQLParam" by the server, unlike its neighbours.
std::unique_ptr<TIntegerArray> TTarvoAppServer2Service_Proxy::MultExecSQLParam(std::int64_t ASession,
                                                                               const TSQLStringList* ASQLList,
                                                                               const TParamMetaArray* AParams,
                                                                               bool AWithTrans, std::string& AError)
{
  // Takes a TParamMetaArray, not the TParamArray of ExecSQLParam, and sends it between the SQL
  // list and AWithTrans.
  return Exchange<std::unique_ptr<TIntegerArray>>(Op("MultExecSQLParam"), In("ASession", ASession),
                                                  In("ASQLList", ASQLList), In("AParams", AParams),
                                                  In("AWithTrans", AWithTrans), Out("AError", AError));
}

std::unique_ptr<TIntegerArray> TTarvoAppServer2Service_Proxy::MultiCreateNewId(std::int64_t ASession,
                                                                               std::string& AError)
{
  // Returns a TIntegerArray, where CreateNewId returns one number.
  return Exchange<std::unique_ptr<TIntegerArray>>(Op("MultiCreateNewId"), In("ASession", ASession),
                                                  Out("AError", AError));
}

// Full-service service

const TROProxyClass TTarvoFullServiceService_Proxy::Class{"TTarvoFullServiceService_Proxy",
                                                          &CreateROProxy<TTarvoFullServiceService_Proxy>};

// Each proxy class is filed under its interface's IID by the initialization step, through
// cProxies.
std::string TTarvoFullServiceService_Proxy::GetInterfaceName() const
{
  return "TarvoFullServiceService";
}

bool TTarvoFullServiceService_Proxy::SendData(const std::string& AData, const std::string& AFileName)
{
  // The only method of this service: two texts go in, a bool comes back, and there is no AError
  // output.
  return Exchange<bool>(Op("SendData"), In("AData", AData), In("AFileName", AFileName));
}

// Transfer service

const TROProxyClass TTarvoUebermittlungService_Proxy::Class{"TTarvoUebermittlungService_Proxy",
                                                            &CreateROProxy<TTarvoUebermittlungService_Proxy>};

std::string TTarvoUebermittlungService_Proxy::GetInterfaceName() const
{
  return "TarvoUebermittlungService";
}

std::string TTarvoUebermittlungService_Proxy::CreateTempFile(std::string& AError)
{
  // Returns a text; CreateTempFile2 is the same exchange with the APC flag as its only input.
  return Exchange<std::string>(Op("CreateTempFile"), Out("AError", AError));
}

std::string TTarvoUebermittlungService_Proxy::CreateTempFile2(bool APC, std::string& AError)
{
  return Exchange<std::string>(Op("CreateTempFile2"), In("APC", APC), Out("AError", AError));
}

bool TTarvoUebermittlungService_Proxy::IsBackupAllowed(const std::string& ADatei, const std::string& AWerk,
                                                       std::int32_t AMonth, std::string& AError)
{
  // A bool answer with AError, from ADatei, AWerk and a 32-bit AMonth; SetMonth below sends the
  // same inputs.
  return Exchange<bool>(Op("IsBackupAllowed"), In("ADatei", ADatei), In("AWerk", AWerk), In("AMonth", AMonth),
                        Out("AError", AError));
}

bool TTarvoUebermittlungService_Proxy::SaveBytes(const std::string& AFileName, const Binary* ABytes,
                                                 std::string& AError)
{
  // ABytes is borrowed; SaveBytes2 sends the same inputs plus APC.
  return Exchange<bool>(Op("SaveBytes"), In("AFileName", AFileName), In("ABytes", ABytes), Out("AError", AError));
}

bool TTarvoUebermittlungService_Proxy::SaveBytes2(const std::string& AFileName, const Binary* ABytes, bool APC,
                                                  std::string& AError)
{
  // SaveBytes with APC added between ABytes and AError; the bytes stay with the caller.
  return Exchange<bool>(Op("SaveBytes2"), In("AFileName", AFileName), In("ABytes", ABytes), In("APC", APC),
                        Out("AError", AError));
}

bool TTarvoUebermittlungService_Proxy::SaveFile(const Binary* AFile, const std::string& AEmpfaenger,
                                                const std::string& ADateien, const std::string& AWerke,
                                                const std::string& AInfo, const std::string& AFileName,
                                                const std::string& ABestaetigung, std::int32_t AGueltigAb,
                                                std::string& AError, std::string& ATarvoData)
{
  // Both outputs follow all eight inputs, and the bool result comes back besides them.
  return Exchange<bool>(Op("SaveFile"), In("AFile", AFile), In("AEmpfaenger", AEmpfaenger), In("ADateien", ADateien),
                        In("AWerke", AWerke), In("AInfo", AInfo), In("AFileName", AFileName),
                        In("ABestaetigung", ABestaetigung), In("AGueltigAb", AGueltigAb), Out("AError", AError),
                        Out("ATarvoData", ATarvoData));
}

bool TTarvoUebermittlungService_Proxy::SaveFile2(const Binary* AFile, const std::string& AEmpfaenger,
                                                 const std::string& ADateien, const std::string& AWerke,
                                                 const std::string& AInfo, const std::string& AFileName,
                                                 const std::string& ABestaetigung, std::int32_t AGueltigAb, bool APC,
                                                 std::string& AError, std::string& ATarvoData)
{
  // SaveFile's exchange with APC inserted after AGueltigAb and before the outputs.
  return Exchange<bool>(Op("SaveFile2"), In("AFile", AFile), In("AEmpfaenger", AEmpfaenger), In("ADateien", ADateien),
                        In("AWerke", AWerke), In("AInfo", AInfo), In("AFileName", AFileName),
                        In("ABestaetigung", ABestaetigung), In("AGueltigAb", AGueltigAb), In("APC", APC),
                        Out("AError", AError), Out("ATarvoData", ATarvoData));
}

bool TTarvoUebermittlungService_Proxy::SetMonth(const std::string& ADatei, const std::string& AWerk,
                                                std::int32_t AMonth, std::string& AError)
{
  // The same inputs as IsBackupAllowed, under another operation name.
  return Exchange<bool>(Op("SetMonth"), In("ADatei", ADatei), In("AWerk", AWerk), In("AMonth", AMonth),
                        Out("AError", AError));
}

bool TTarvoUebermittlungService_Proxy::SetzeVersion(const std::string& ADatei, const std::string& AWerk,
                                                    const std::string& AVersion)
{
  // There is no AError output: the bool result is all that comes back.
  return Exchange<bool>(Op("SetzeVersion"), In("ADatei", ADatei), In("AWerk", AWerk), In("AVersion", AVersion));
}

bool TTarvoUebermittlungService_Proxy::WorkFile(const std::string& ASourceFileName, const std::string& AEmpfaenger,
                                                const std::string& ADateien, const std::string& AWerke,
                                                const std::string& AInfo, const std::string& AFileName,
                                                const std::string& ABestaetigung, std::int32_t AGueltigAb,
                                                std::string& AError, std::string& ATarvoData)
{
  // Takes a source file name where SaveFile takes the Binary itself; otherwise the inputs and
  // outputs are the same.
  return Exchange<bool>(Op("WorkFile"), In("ASourceFileName", ASourceFileName), In("AEmpfaenger", AEmpfaenger),
                        In("ADateien", ADateien), In("AWerke", AWerke), In("AInfo", AInfo), In("AFileName", AFileName),
                        In("ABestaetigung", ABestaetigung), In("AGueltigAb", AGueltigAb), Out("AError", AError),
                        Out("ATarvoData", ATarvoData));
}

bool TTarvoUebermittlungService_Proxy::WorkFile2(const std::string& ASourceFileName, const std::string& AEmpfaenger,
                                                 const std::string& ADateien, const std::string& AWerke,
                                                 const std::string& AInfo, const std::string& AFileName,
                                                 const std::string& ABestaetigung, std::int32_t AGueltigAb,
                                                 bool AOnlyPC, std::string& AError, std::string& ATarvoData)
{
  // The flag here is named AOnlyPC, not APC as in the other second versions, and it goes out under
  // that name.
  return Exchange<bool>(Op("WorkFile2"), In("ASourceFileName", ASourceFileName), In("AEmpfaenger", AEmpfaenger),
                        In("ADateien", ADateien), In("AWerke", AWerke), In("AInfo", AInfo), In("AFileName", AFileName),
                        In("ABestaetigung", ABestaetigung), In("AGueltigAb", AGueltigAb), In("AOnlyPC", AOnlyPC),
                        Out("AError", AError), Out("ATarvoData", ATarvoData));
}

bool TTarvoUebermittlungService_Proxy::SetzeWinVersion(const std::string& ADatei, const std::string& AWerk,
                                                       const std::string& AVersion)
{
  // The same inputs as SetzeVersion under another operation name, likewise without AError.
  return Exchange<bool>(Op("SetzeWinVersion"), In("ADatei", ADatei), In("AWerk", AWerk), In("AVersion", AVersion));
}

// Backup service

const TROProxyClass TTarvoBackupService_Proxy::Class{"TTarvoBackupService_Proxy",
                                                     &CreateROProxy<TTarvoBackupService_Proxy>};

std::string TTarvoBackupService_Proxy::GetInterfaceName() const
{
  return "TarvoBackupService";
}

void TTarvoBackupService_Proxy::AppendBytes(const Binary* ABytes, const std::string& AFileName, const std::string& ADir,
                                            std::string& AError)
{
  // Returns nothing: the exchange is called without a result type, and only AError carries an
  // answer.
  Exchange(Op("AppendBytes"), In("ABytes", ABytes), In("AFileName", AFileName), In("ADir", ADir),
           Out("AError", AError));
}

std::string TTarvoBackupService_Proxy::CreateDir(std::string& AError)
{
  return Exchange<std::string>(Op("CreateDir"), Out("AError", AError));
}

void TTarvoBackupService_Proxy::Ready(const std::string& ADir, std::string& AError)
{
  // Like AppendBytes, an exchange with no result type and AError as its only output.
  Exchange(Op("Ready"), In("ADir", ADir), Out("AError", AError));
}

// Retrieval service

const TROProxyClass TTarvoAbrufService_Proxy::Class{"TTarvoAbrufService_Proxy",
                                                    &CreateROProxy<TTarvoAbrufService_Proxy>};

std::string TTarvoAbrufService_Proxy::GetInterfaceName() const
{
  return "TarvoAbrufService";
}

bool TTarvoAbrufService_Proxy::MoveFile(const std::string& ADatei, const std::string& AWerk,
                                        const std::string& APassword, std::string& AError)
{
  // The password travels as an ordinary text input; MoveFile2 adds APC before AError.
  return Exchange<bool>(Op("MoveFile"), In("ADatei", ADatei), In("AWerk", AWerk), In("APassword", APassword),
                        Out("AError", AError));
}

bool TTarvoAbrufService_Proxy::SendRueckfluss(const std::string& ADatei, const std::string& AWerk,
                                              const std::string& APassword, std::unique_ptr<Binary>& AFile,
                                              std::string& AError)
{
  // AFile is handed to Out as a reference to the caller's unique_ptr, so the received binary ends
  // up owned by the caller.
  return Exchange<bool>(Op("SendRueckfluss"), In("ADatei", ADatei), In("AWerk", AWerk), In("APassword", APassword),
                        Out("AFile", AFile), Out("AError", AError));
}

std::unique_ptr<Binary> TTarvoAbrufService_Proxy::GetEffektivZins(const std::string& APassword, TROZinssatz AZinssatz,
                                                                  std::string& AError)
{
  // AZinssatz is a TROZinssatz, one of the four enumerations registered by name below.
  return Exchange<std::unique_ptr<Binary>>(Op("GetEffektivZins"), In("APassword", APassword),
                                           In("AZinssatz", AZinssatz), Out("AError", AError));
}

double TTarvoAbrufService_Proxy::GetEffektivZins2(const std::string& APassword, std::int32_t AJahrestyp,
                                                  std::int32_t AJahr, std::int32_t AMonat, std::string& AError)
{
  // Returns a double and takes three 32-bit numbers in place of GetEffektivZins's enumeration.
  return Exchange<double>(Op("GetEffektivZins2"), In("APassword", APassword), In("AJahrestyp", AJahrestyp),
                          In("AJahr", AJahr), In("AMonat", AMonat), Out("AError", AError));
}

std::unique_ptr<Binary> TTarvoAbrufService_Proxy::GetWechselkurs(const std::string& APassword,
                                                                 const std::string& AWaehrung, std::string& AError)
{
  // Returns an owned Binary; GetWechselkurs2 returns a double instead and adds a date.
  return Exchange<std::unique_ptr<Binary>>(Op("GetWechselkurs"), In("APassword", APassword), In("AWaehrung", AWaehrung),
                                           Out("AError", AError));
}

double TTarvoAbrufService_Proxy::GetWechselkurs2(const std::string& APassword, const std::string& AWaehrung,
                                                 TDateTime ADatum, std::string& AError)
{
  // ADatum carries paIsDateTime, like every TDateTime input in this unit.
  return Exchange<double>(Op("GetWechselkurs2"), In("APassword", APassword), In("AWaehrung", AWaehrung),
                          In("ADatum", ADatum, paIsDateTime), Out("AError", AError));
}

bool TTarvoAbrufService_Proxy::GetRueckfluss(const std::string& ADatei, const std::string& AWerk,
                                             const std::string& APassword, bool APC, std::unique_ptr<Binary>& AFile,
                                             std::string& AError)
{
  // The same exchange as SendRueckfluss under another name, with APC inserted before the outputs.
  return Exchange<bool>(Op("GetRueckfluss"), In("ADatei", ADatei), In("AWerk", AWerk), In("APassword", APassword),
                        In("APC", APC), Out("AFile", AFile), Out("AError", AError));
}

bool TTarvoAbrufService_Proxy::MoveFile2(const std::string& ADatei, const std::string& AWerk,
                                         const std::string& APassword, bool APC, std::string& AError)
{
  // MoveFile's inputs plus APC.
  return Exchange<bool>(Op("MoveFile2"), In("ADatei", ADatei), In("AWerk", AWerk), In("APassword", APassword),
                        In("APC", APC), Out("AError", AError));
}

// Update service

const TROProxyClass TTarvoUpdateService_Proxy::Class{"TTarvoUpdateService_Proxy",
                                                     &CreateROProxy<TTarvoUpdateService_Proxy>};

std::string TTarvoUpdateService_Proxy::GetInterfaceName() const
{
  return "TarvoUpdateService";
}

std::unique_ptr<Binary> TTarvoUpdateService_Proxy::GetFile(const std::string& AFileName, std::int32_t AFileType,
                                                           std::int32_t AVersion, bool& ASaveToDB, std::string& AError)
{
  // Two outputs besides the returned Binary: ASaveToDB, a bool reference handed to Out, and
  // AError.
  return Exchange<std::unique_ptr<Binary>>(Op("GetFile"), In("AFileName", AFileName), In("AFileType", AFileType),
                                           In("AVersion", AVersion), Out("ASaveToDB", ASaveToDB),
                                           Out("AError", AError));
}

std::unique_ptr<Binary> TTarvoUpdateService_Proxy::GetFileNames(const Binary* AInstalledFiles, std::int32_t AVersion,
                                                                std::string& AError)
{
  // AInstalledFiles is borrowed and passed on as it is.
  return Exchange<std::unique_ptr<Binary>>(Op("GetFileNames"), In("AInstalledFiles", AInstalledFiles),
                                           In("AVersion", AVersion), Out("AError", AError));
}

std::unique_ptr<Binary> TTarvoUpdateService_Proxy::GetHelpFile(std::string& AError)
{
  // Takes no input at all; only AError accompanies the returned Binary.
  return Exchange<std::unique_ptr<Binary>>(Op("GetHelpFile"), Out("AError", AError));
}

std::unique_ptr<TROVersionInfoList> TTarvoUpdateService_Proxy::GetVersionInfo(std::string& AError)
{
  // Returns an owned TROVersionInfoList.
  return Exchange<std::unique_ptr<TROVersionInfoList>>(Op("GetVersionInfo"), Out("AError", AError));
}

TDateTime TTarvoUpdateService_Proxy::GetDateTime(std::string& AError)
{
  // The only result that needs the date flag, so it is given as the second template argument of
  // Exchange rather than to In.
  return Exchange<TDateTime, paIsDateTime>(Op("GetDateTime"), Out("AError", AError));
}

// Tax-data service

const TROProxyClass TTarvoElstamService_Proxy::Class{"TTarvoElstamService_Proxy",
                                                     &CreateROProxy<TTarvoElstamService_Proxy>};

std::string TTarvoElstamService_Proxy::GetInterfaceName() const
{
  return "TarvoElstamService";
}

std::string TTarvoElstamService_Proxy::CalcSteuerNr(const std::string& ADatei, const std::string& AWerk,
                                                    std::string& AFinanzamt, std::string& ABundeslandNr,
                                                    std::string& ABundeslandBEZ, std::string& AError)
{
  // Four text outputs besides the returned text.
  return Exchange<std::string>(Op("CalcSteuerNr"), In("ADatei", ADatei), In("AWerk", AWerk),
                               Out("AFinanzamt", AFinanzamt), Out("ABundeslandNr", ABundeslandNr),
                               Out("ABundeslandBEZ", ABundeslandBEZ), Out("AError", AError));
}

std::string TTarvoElstamService_Proxy::CalcSteuerNr2(const std::string& ADatei, const std::string& AWerk,
                                                     std::string& AFinanzamt, std::string& AFinanzamtBEZ,
                                                     std::string& ABundeslandNr, std::string& ABundeslandBEZ,
                                                     std::string& AError)
{
  // CalcSteuerNr with AFinanzamtBEZ added after AFinanzamt.
  return Exchange<std::string>(Op("CalcSteuerNr2"), In("ADatei", ADatei), In("AWerk", AWerk),
                               Out("AFinanzamt", AFinanzamt), Out("AFinanzamtBEZ", AFinanzamtBEZ),
                               Out("ABundeslandNr", ABundeslandNr), Out("ABundeslandBEZ", ABundeslandBEZ),
                               Out("AError", AError));
}

void TTarvoElstamService_Proxy::SendData(const std::string& ADatei, const std::string& AWerk, TDateTime AElstamStart,
                                         const Binary* AData, std::string& AError)
{
  // Returns nothing, like the backup calls; the start date carries paIsDateTime.
  Exchange(Op("SendData"), In("ADatei", ADatei), In("AWerk", AWerk), In("AElstamStart", AElstamStart, paIsDateTime),
           In("AData", AData), Out("AError", AError));
}

// Personnel-number file service

const TROProxyClass TTarvoSendPersNrFileService_Proxy::Class{"TTarvoSendPersNrFileService_Proxy",
                                                             &CreateROProxy<TTarvoSendPersNrFileService_Proxy>};

std::string TTarvoSendPersNrFileService_Proxy::GetInterfaceName() const
{
  return "TarvoSendPersNrFileService";
}

void TTarvoSendPersNrFileService_Proxy::SendFile(const Binary* ADaten, const std::string& AFileName,
                                                 const std::string& ABenutzer, const std::string& APasswort,
                                                 std::string& AError)
{
  // The user and password go out as plain inputs of the message.
  Exchange(Op("SendFile"), In("ADaten", ADaten), In("AFileName", AFileName), In("ABenutzer", ABenutzer),
           In("APasswort", APasswort), Out("AError", AError));
}

std::unique_ptr<Binary> TTarvoSendPersNrFileService_Proxy::ReceiveFile(const std::string& AFileName,
                                                                       const std::string& ABenutzer,
                                                                       const std::string& APasswort,
                                                                       std::string& AError)
{
  // Sends the same credentials as SendFile; a Binary owned by the caller comes back.
  return Exchange<std::unique_ptr<Binary>>(Op("ReceiveFile"), In("AFileName", AFileName), In("ABenutzer", ABenutzer),
                                           In("APasswort", APasswort), Out("AError", AError));
}

// Registration

void ORM_Intf_AppServer_RO_Initialization()
{
  // Types register before proxies, and each enumeration is registered before its name mappings.
  for (const TROClass* lClass : cTypes)
    RegisterROClass(*lClass);
  // Each proxy class is filed under its interface id, the key that finalization uses to remove it.
  for (const TProxyEntry& lProxy : cProxies)
    RegisterProxyClass(lProxy.IID, *lProxy.ProxyClass);
  for (const TTypeInfo* lEnum : cEnums) {
    // The enumeration is registered under the name stored in its type info, for example
    // TROSVStatus.
    RegisterROEnum(lEnum->Name, *lEnum);
    // Each listed name maps to itself; for example, gtMaennlich maps to gtMaennlich.
    for (const std::string& lValue : lEnum->EnumNames)
      RegisterEnumMapping(lEnum->Name, lValue, lValue);
  }
}

void ORM_Intf_AppServer_RO_Finalization()
{
  for (const TROClass* lClass : cTypes)
    UnregisterROClass(*lClass);
  // Proxies are removed by IID alone; the class pointer is not needed to unregister.
  for (const TProxyEntry& lProxy : cProxies)
    UnregisterProxyClass(lProxy.IID);
  for (const TTypeInfo* lEnum : cEnums) {
    // The mappings go before the enumeration they belong to, the reverse of the order used at
    // registration.
    RemoveEnumMappings(lEnum->Name);
    UnregisterROEnum(lEnum->Name);
  }
}
