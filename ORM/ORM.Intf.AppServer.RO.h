#pragma once
// The application server's RemObjects contract (library "TarvoAppServerLib"): its enumerations,
// complex types and arrays, its service interfaces with their GUIDs and client proxies, and the
// unit's registration with the RemObjects registries.
//
// Every proxy hands the library name to the message and names its service by the interface's name
// without the leading I; the binary message then carries the service and operation names and the
// values by position, in declaration order, so order and types are the contract. Proxies are
// obtained by a cast of a remote service: InterfaceCast<ITarvoBLZService>(lRemoteService).
//
// Objects: an in parameter (a const pointer, null for an absent value) stays the caller's; a result
// or out parameter is a new object that belongs to the caller, or none when the answer carries none.

#include "platform/remobjects/TROArrayOf.h"
#include "platform/remobjects/TROBinaryMemoryStream.h"
#include "platform/remobjects/TROProxy.h"
#include "platform/remobjects/TROStruct.h"

#include "platform/rtl/Types.h"

#include <cstdint>
#include <memory>
#include <string>

inline constexpr const char* cTarvoAppServerLibName = "TarvoAppServerLib";

using Binary = TROBinaryMemoryStream;

// Enumerations: their ordinals travel, so the order of the values is part of the contract.

enum TROGeschlecht : std::uint8_t { gtNull, gtMaennlich, gtWeiblich };
enum TROSteuerStatus : std::uint8_t { stNull, stAGPartnerAbkoemmling, stGesellschafter };
// None, to be cancelled, cancelled, registered, to be registered.
enum TROSVStatus : std::uint8_t { svNull, svStornieren, svStorniert, svAngemeldet, svAnmelden };
// Interest-rate bands: up to one year, one to five years, over five years.
enum TROZinssatz : std::uint8_t { zzBis1Jahr, zz1Bis5Jahre, zzUeber5Jahre };

template <> const TTypeInfo& TypeInfo<TROGeschlecht>();
template <> const TTypeInfo& TypeInfo<TROSteuerStatus>();
template <> const TTypeInfo& TypeInfo<TROSVStatus>();
template <> const TTypeInfo& TypeInfo<TROZinssatz>();

// Complex types. Their class names travel with them and are wire names.

// A statement parameter: a name and a byte value.
class TParamDesc : public TROStruct<TParamDesc> {
  RO_PROPERTY(std::string, Name)

public:
  static const TROClass Class;
  static const TROFields<TParamDesc, 2> cFields;

  // The held stream; the first read of a TParamDesc that holds none creates an empty one and keeps it.
  Binary& Value();
  // Holds AValue (or none) in place of the held stream, which goes back to the caller.
  std::unique_ptr<Binary> SetValue(std::unique_ptr<Binary> AValue);
  // The held stream or none, without creating one.
  const Binary* HeldValue() const { return fValue.get(); }

private:
  std::unique_ptr<Binary> fValue;
};

// A database: its name and number.
class TDBParamDesc : public TROStruct<TDBParamDesc> {
  RO_PROPERTY(std::string, Name)
  RO_PROPERTY(std::int32_t, Id)

public:
  static const TROClass Class;
  static const TROFields<TDBParamDesc, 2> cFields;
};

// A module number with its lowest and highest version.
class TROVersionInfo : public TROStruct<TROVersionInfo> {
  RO_PROPERTY(std::int32_t, Modul)
  RO_PROPERTY(std::string, MinVersion)
  RO_PROPERTY(std::string, MaxVersion)

public:
  static const TROClass Class;
  static const TROFields<TROVersionInfo, 3> cFields;
};

// One person's social-insurance record.
class TROSVData : public TROStruct<TROSVData> {
  RO_PROPERTY(std::string, AbwBtrNr)
  RO_PROPERTY(std::string, AbwKK)
  RO_PROPERTY(std::string, AbwKKBtrNr)
  RO_PROPERTY(std::string, Anschriftzusatz)
  RO_PROPERTY(std::string, BtrNr)
  RO_PROPERTY(std::string, Datei)
  RO_PROPERTY(TDateTime, Eintrittsdatum)
  RO_PROPERTY(TDateTime, Geburtsdatum)
  RO_PROPERTY(std::string, Geburtsname)
  RO_PROPERTY(std::string, Geburtsort)
  RO_PROPERTY(TROGeschlecht, Geschlecht)
  RO_PROPERTY(std::string, KK)
  RO_PROPERTY(std::string, KKBtrNr)
  RO_PROPERTY(std::string, LandKN)
  RO_PROPERTY(std::string, Name)
  RO_PROPERTY(std::string, Namenszusatz)
  RO_PROPERTY(std::string, Ort)
  RO_PROPERTY(std::int32_t, PersBrId)
  RO_PROPERTY(std::string, PersNr)
  RO_PROPERTY(std::string, PGS)
  RO_PROPERTY(std::string, PLZ)
  RO_PROPERTY(std::string, RVNr)
  RO_PROPERTY(std::string, Staat)
  RO_PROPERTY(TROSteuerStatus, SteuerStatus)
  RO_PROPERTY(std::string, Strasse)
  RO_PROPERTY(std::int32_t, SVId)
  RO_PROPERTY(TROSVStatus, SVStatus)
  RO_PROPERTY(std::string, Titel)
  RO_PROPERTY(std::string, Vorname)
  RO_PROPERTY(std::string, Vorsatzwort)
  RO_PROPERTY(std::string, Werk)
  RO_PROPERTY(std::int32_t, Monat)
  RO_PROPERTY(TDateTime, StornoEintrittsdatum)
  RO_PROPERTY(std::string, StornoPGS)
  RO_PROPERTY(TROSteuerStatus, StornoSteuerStatus)
  RO_PROPERTY(std::string, StornoStaat)
  RO_PROPERTY(std::string, StornoBtrNr)
  RO_PROPERTY(std::int32_t, SVPersNrID)

public:
  static const TROClass Class;
  static const TROFields<TROSVData, 38> cFields;
};

// Arrays: what each holds; the family's behaviour is TROArrayOf's.

class TBinaryList : public TROArrayOf<TBinaryList, TROBinaryItems> {
public:
  static const TROClass Class;
};

class TDBParamArray : public TROArrayOf<TDBParamArray, TROStructItems<TDBParamDesc>> {
public:
  static const TROClass Class;
};

class TIntegerArray : public TROArrayOf<TIntegerArray, TROIntegerItems> {
public:
  static const TROClass Class;
};

class TParamArray : public TROArrayOf<TParamArray, TROStructItems<TParamDesc>> {
public:
  static const TROClass Class;
};

// An array of parameter lists, one per statement; its elements travel as nested arrays.
class TParamMetaArray : public TROArrayOf<TParamMetaArray, TROArrayItems<TParamArray>> {
public:
  static const TROClass Class;
};

class TROSVDataList : public TROArrayOf<TROSVDataList, TROStructItems<TROSVData>> {
public:
  static const TROClass Class;
};

class TROVersionInfoList : public TROArrayOf<TROVersionInfoList, TROStructItems<TROVersionInfo>> {
public:
  static const TROClass Class;
};

class TSQLStringList : public TROArrayOf<TSQLStringList, TROStringItems> {
public:
  static const TROClass Class;
};

class TWideStringArray : public TROArrayOf<TWideStringArray, TROStringItems> {
public:
  static const TROClass Class;
};

// Services. Nearly every operation returns the server's error text in AError; the proxies never
// look at it or at a result: the caller decides what they mean. The test run calls only
// BLZUpdateVerfuegbar; every other service and operation, and the types that only they carry, are the
// server's contract all the same: registered at start-up, callable through a remote service, reached
// here only by tests. Do not delete them as dead.

// The bank-code service (BLZ: the German bank sort code).
class ITarvoBLZService {
public:
  static constexpr TGUID IID{0xCC867FEA, 0x8569, 0x4725, {0xB5, 0xCD, 0x0C, 0x17, 0x30, 0xA6, 0x25, 0x62}};

  virtual ~ITarvoBLZService() = default;

  // The bank-code file and, written back into ADatum, its date; none when the server sends none.
  virtual std::unique_ptr<Binary> GetBLZDatei(TDateTime& ADatum, std::string& AError) = 0;
  // Whether an update of the bank-code data is available for ADatum.
  virtual bool BLZUpdateVerfuegbar(TDateTime ADatum, std::string& AError) = 0;
};

// Database access: sessions, statements, selections.
class ITarvoAppServer2Service {
public:
  static constexpr TGUID IID{0x060FD723, 0xD8F6, 0x4547, {0x95, 0x8F, 0xE1, 0x69, 0x2E, 0xC6, 0x42, 0x8A}};

  virtual ~ITarvoAppServer2Service() = default;

  virtual std::int64_t Connect(std::int32_t ADatabase, const std::string& AClientPassword, std::string& AError) = 0;
  virtual std::int32_t CreateNewId(std::int64_t ASession, std::string& AError) = 0;
  virtual std::string Disconnect(std::int64_t ASession) = 0;
  virtual std::int32_t ExecSQL(std::int64_t ASession, const std::string& ASQL, bool AWithTrans,
                               std::string& AError) = 0;
  virtual std::int32_t ExecSQLParam(std::int64_t ASession, const std::string& ASQL, const TParamArray* AParams,
                                    bool AWithTrans, std::string& AError) = 0;
  virtual std::int32_t GetConnectType(std::int64_t ASession, std::string& AError) = 0;
  virtual std::unique_ptr<TDBParamArray> GetDatabases(const std::string& AClientPassword) = 0;
  virtual std::int32_t GetDBType(std::int64_t ASession, std::string& AError) = 0;
  virtual std::string GetTableFormat(std::int64_t ASession, std::string& AError) = 0;
  virtual std::unique_ptr<TBinaryList> MultiSelect(std::int64_t ASession, const TSQLStringList* ASQLList,
                                                   std::int32_t AFormat, std::string& AError) = 0;
  virtual std::unique_ptr<Binary> Select(std::int64_t ASession, const std::string& ASQL, std::int32_t AFormat,
                                         std::string& AError) = 0;
  virtual std::unique_ptr<TIntegerArray> MultiExecSQL(std::int64_t ASession, const TSQLStringList* ASQLList,
                                                      bool AWithTrans, std::string& AError) = 0;
  virtual std::unique_ptr<TIntegerArray> MultExecSQLParam(std::int64_t ASession, const TSQLStringList* ASQLList,
                                                          const TParamMetaArray* AParams, bool AWithTrans,
                                                          std::string& AError) = 0;
  virtual std::unique_ptr<TIntegerArray> MultiCreateNewId(std::int64_t ASession, std::string& AError) = 0;
};

// Full service: sends a text under a file name.
class ITarvoFullServiceService {
public:
  static constexpr TGUID IID{0x9298FCE1, 0xB101, 0x43DA, {0xBB, 0x07, 0x61, 0x82, 0x11, 0xAE, 0x0C, 0x82}};

  virtual ~ITarvoFullServiceService() = default;

  virtual bool SendData(const std::string& AData, const std::string& AFileName) = 0;
};

// Transfer (Uebermittlung) of files handed to the server.
class ITarvoUebermittlungService {
public:
  static constexpr TGUID IID{0xB84B8FBB, 0x3A55, 0x4EC7, {0xA8, 0x25, 0x55, 0x15, 0x6F, 0x2D, 0xE7, 0xF8}};

  virtual ~ITarvoUebermittlungService() = default;

  virtual std::string CreateTempFile(std::string& AError) = 0;
  virtual std::string CreateTempFile2(bool APC, std::string& AError) = 0;
  virtual bool IsBackupAllowed(const std::string& ADatei, const std::string& AWerk, std::int32_t AMonth,
                               std::string& AError) = 0;
  virtual bool SaveBytes(const std::string& AFileName, const Binary* ABytes, std::string& AError) = 0;
  virtual bool SaveBytes2(const std::string& AFileName, const Binary* ABytes, bool APC, std::string& AError) = 0;
  virtual bool SaveFile(const Binary* AFile, const std::string& AEmpfaenger, const std::string& ADateien,
                        const std::string& AWerke, const std::string& AInfo, const std::string& AFileName,
                        const std::string& ABestaetigung, std::int32_t AGueltigAb, std::string& AError,
                        std::string& ATarvoData) = 0;
  virtual bool SaveFile2(const Binary* AFile, const std::string& AEmpfaenger, const std::string& ADateien,
                         const std::string& AWerke, const std::string& AInfo, const std::string& AFileName,
                         const std::string& ABestaetigung, std::int32_t AGueltigAb, bool APC, std::string& AError,
                         std::string& ATarvoData) = 0;
  virtual bool SetMonth(const std::string& ADatei, const std::string& AWerk, std::int32_t AMonth,
                        std::string& AError) = 0;
  virtual bool SetzeVersion(const std::string& ADatei, const std::string& AWerk, const std::string& AVersion) = 0;
  virtual bool WorkFile(const std::string& ASourceFileName, const std::string& AEmpfaenger, const std::string& ADateien,
                        const std::string& AWerke, const std::string& AInfo, const std::string& AFileName,
                        const std::string& ABestaetigung, std::int32_t AGueltigAb, std::string& AError,
                        std::string& ATarvoData) = 0;
  virtual bool WorkFile2(const std::string& ASourceFileName, const std::string& AEmpfaenger,
                         const std::string& ADateien, const std::string& AWerke, const std::string& AInfo,
                         const std::string& AFileName, const std::string& ABestaetigung, std::int32_t AGueltigAb,
                         bool AOnlyPC, std::string& AError, std::string& ATarvoData) = 0;
  virtual bool SetzeWinVersion(const std::string& ADatei, const std::string& AWerk, const std::string& AVersion) = 0;
};

// Backups: a directory, bytes appended to its files, and the end of the backup.
class ITarvoBackupService {
public:
  static constexpr TGUID IID{0x2334B666, 0x006E, 0x4098, {0x83, 0x1D, 0x82, 0x8F, 0xF6, 0x49, 0xF8, 0x8A}};

  virtual ~ITarvoBackupService() = default;

  virtual void AppendBytes(const Binary* ABytes, const std::string& AFileName, const std::string& ADir,
                           std::string& AError) = 0;
  virtual std::string CreateDir(std::string& AError) = 0;
  virtual void Ready(const std::string& ADir, std::string& AError) = 0;
};

// Retrieval (Abruf): return-flow files, interest and exchange rates.
class ITarvoAbrufService {
public:
  static constexpr TGUID IID{0x95FE8F1E, 0xA9E1, 0x487C, {0xB0, 0xD1, 0x2A, 0xBB, 0x38, 0x43, 0xA9, 0x27}};

  virtual ~ITarvoAbrufService() = default;

  virtual bool MoveFile(const std::string& ADatei, const std::string& AWerk, const std::string& APassword,
                        std::string& AError) = 0;
  virtual bool SendRueckfluss(const std::string& ADatei, const std::string& AWerk, const std::string& APassword,
                              std::unique_ptr<Binary>& AFile, std::string& AError) = 0;
  virtual std::unique_ptr<Binary> GetEffektivZins(const std::string& APassword, TROZinssatz AZinssatz,
                                                  std::string& AError) = 0;
  virtual double GetEffektivZins2(const std::string& APassword, std::int32_t AJahrestyp, std::int32_t AJahr,
                                  std::int32_t AMonat, std::string& AError) = 0;
  virtual std::unique_ptr<Binary> GetWechselkurs(const std::string& APassword, const std::string& AWaehrung,
                                                 std::string& AError) = 0;
  virtual double GetWechselkurs2(const std::string& APassword, const std::string& AWaehrung, TDateTime ADatum,
                                 std::string& AError) = 0;
  virtual bool GetRueckfluss(const std::string& ADatei, const std::string& AWerk, const std::string& APassword,
                             bool APC, std::unique_ptr<Binary>& AFile, std::string& AError) = 0;
  virtual bool MoveFile2(const std::string& ADatei, const std::string& AWerk, const std::string& APassword, bool APC,
                         std::string& AError) = 0;
};

// Updates: files, file names, the help file, module versions, the server's date and time.
class ITarvoUpdateService {
public:
  static constexpr TGUID IID{0x8CCC3EC9, 0x9BBD, 0x4DE6, {0xB3, 0x3C, 0xCD, 0x34, 0x27, 0x02, 0x6E, 0x53}};

  virtual ~ITarvoUpdateService() = default;

  virtual std::unique_ptr<Binary> GetFile(const std::string& AFileName, std::int32_t AFileType, std::int32_t AVersion,
                                          bool& ASaveToDB, std::string& AError) = 0;
  virtual std::unique_ptr<Binary> GetFileNames(const Binary* AInstalledFiles, std::int32_t AVersion,
                                               std::string& AError) = 0;
  virtual std::unique_ptr<Binary> GetHelpFile(std::string& AError) = 0;
  virtual std::unique_ptr<TROVersionInfoList> GetVersionInfo(std::string& AError) = 0;
  virtual TDateTime GetDateTime(std::string& AError) = 0;
};

// Electronic wage-tax attributes (Elstam): tax numbers and Elstam data.
class ITarvoElstamService {
public:
  static constexpr TGUID IID{0x21307EA9, 0x55C4, 0x4EF8, {0x90, 0x77, 0xB3, 0xE3, 0x43, 0x2B, 0xE4, 0xFD}};

  virtual ~ITarvoElstamService() = default;

  virtual std::string CalcSteuerNr(const std::string& ADatei, const std::string& AWerk, std::string& AFinanzamt,
                                   std::string& ABundeslandNr, std::string& ABundeslandBEZ, std::string& AError) = 0;
  virtual std::string CalcSteuerNr2(const std::string& ADatei, const std::string& AWerk, std::string& AFinanzamt,
                                    std::string& AFinanzamtBEZ, std::string& ABundeslandNr, std::string& ABundeslandBEZ,
                                    std::string& AError) = 0;
  virtual void SendData(const std::string& ADatei, const std::string& AWerk, TDateTime AElstamStart,
                        const Binary* AData, std::string& AError) = 0;
};

// Personnel-number files: sent and received under a user name and password.
class ITarvoSendPersNrFileService {
public:
  static constexpr TGUID IID{0x662EF8F7, 0x73EB, 0x4284, {0xA2, 0xE2, 0xF3, 0x62, 0x00, 0xF3, 0x98, 0x33}};

  virtual ~ITarvoSendPersNrFileService() = default;

  virtual void SendFile(const Binary* ADaten, const std::string& AFileName, const std::string& ABenutzer,
                        const std::string& APasswort, std::string& AError) = 0;
  virtual std::unique_ptr<Binary> ReceiveFile(const std::string& AFileName, const std::string& ABenutzer,
                                              const std::string& APasswort, std::string& AError) = 0;
};

// The proxies: each names its service and performs every operation as one exchange.

class TTarvoBLZService_Proxy : public TROProxy, public ITarvoBLZService {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  std::unique_ptr<Binary> GetBLZDatei(TDateTime& ADatum, std::string& AError) override;
  bool BLZUpdateVerfuegbar(TDateTime ADatum, std::string& AError) override;

protected:
  std::string GetInterfaceName() const override;
};

class TTarvoAppServer2Service_Proxy : public TROProxy, public ITarvoAppServer2Service {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  std::int64_t Connect(std::int32_t ADatabase, const std::string& AClientPassword, std::string& AError) override;
  std::int32_t CreateNewId(std::int64_t ASession, std::string& AError) override;
  std::string Disconnect(std::int64_t ASession) override;
  std::int32_t ExecSQL(std::int64_t ASession, const std::string& ASQL, bool AWithTrans, std::string& AError) override;
  std::int32_t ExecSQLParam(std::int64_t ASession, const std::string& ASQL, const TParamArray* AParams, bool AWithTrans,
                            std::string& AError) override;
  std::int32_t GetConnectType(std::int64_t ASession, std::string& AError) override;
  std::unique_ptr<TDBParamArray> GetDatabases(const std::string& AClientPassword) override;
  std::int32_t GetDBType(std::int64_t ASession, std::string& AError) override;
  std::string GetTableFormat(std::int64_t ASession, std::string& AError) override;
  std::unique_ptr<TBinaryList> MultiSelect(std::int64_t ASession, const TSQLStringList* ASQLList, std::int32_t AFormat,
                                           std::string& AError) override;
  std::unique_ptr<Binary> Select(std::int64_t ASession, const std::string& ASQL, std::int32_t AFormat,
                                 std::string& AError) override;
  std::unique_ptr<TIntegerArray> MultiExecSQL(std::int64_t ASession, const TSQLStringList* ASQLList, bool AWithTrans,
                                              std::string& AError) override;
  std::unique_ptr<TIntegerArray> MultExecSQLParam(std::int64_t ASession, const TSQLStringList* ASQLList,
                                                  const TParamMetaArray* AParams, bool AWithTrans,
                                                  std::string& AError) override;
  std::unique_ptr<TIntegerArray> MultiCreateNewId(std::int64_t ASession, std::string& AError) override;

protected:
  std::string GetInterfaceName() const override;
};

class TTarvoFullServiceService_Proxy : public TROProxy, public ITarvoFullServiceService {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  bool SendData(const std::string& AData, const std::string& AFileName) override;

protected:
  std::string GetInterfaceName() const override;
};

class TTarvoUebermittlungService_Proxy : public TROProxy, public ITarvoUebermittlungService {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  std::string CreateTempFile(std::string& AError) override;
  std::string CreateTempFile2(bool APC, std::string& AError) override;
  bool IsBackupAllowed(const std::string& ADatei, const std::string& AWerk, std::int32_t AMonth,
                       std::string& AError) override;
  bool SaveBytes(const std::string& AFileName, const Binary* ABytes, std::string& AError) override;
  bool SaveBytes2(const std::string& AFileName, const Binary* ABytes, bool APC, std::string& AError) override;
  bool SaveFile(const Binary* AFile, const std::string& AEmpfaenger, const std::string& ADateien,
                const std::string& AWerke, const std::string& AInfo, const std::string& AFileName,
                const std::string& ABestaetigung, std::int32_t AGueltigAb, std::string& AError,
                std::string& ATarvoData) override;
  bool SaveFile2(const Binary* AFile, const std::string& AEmpfaenger, const std::string& ADateien,
                 const std::string& AWerke, const std::string& AInfo, const std::string& AFileName,
                 const std::string& ABestaetigung, std::int32_t AGueltigAb, bool APC, std::string& AError,
                 std::string& ATarvoData) override;
  bool SetMonth(const std::string& ADatei, const std::string& AWerk, std::int32_t AMonth, std::string& AError) override;
  bool SetzeVersion(const std::string& ADatei, const std::string& AWerk, const std::string& AVersion) override;
  bool WorkFile(const std::string& ASourceFileName, const std::string& AEmpfaenger, const std::string& ADateien,
                const std::string& AWerke, const std::string& AInfo, const std::string& AFileName,
                const std::string& ABestaetigung, std::int32_t AGueltigAb, std::string& AError,
                std::string& ATarvoData) override;
  bool WorkFile2(const std::string& ASourceFileName, const std::string& AEmpfaenger, const std::string& ADateien,
                 const std::string& AWerke, const std::string& AInfo, const std::string& AFileName,
                 const std::string& ABestaetigung, std::int32_t AGueltigAb, bool AOnlyPC, std::string& AError,
                 std::string& ATarvoData) override;
  bool SetzeWinVersion(const std::string& ADatei, const std::string& AWerk, const std::string& AVersion) override;

protected:
  std::string GetInterfaceName() const override;
};

class TTarvoBackupService_Proxy : public TROProxy, public ITarvoBackupService {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  void AppendBytes(const Binary* ABytes, const std::string& AFileName, const std::string& ADir,
                   std::string& AError) override;
  std::string CreateDir(std::string& AError) override;
  void Ready(const std::string& ADir, std::string& AError) override;

protected:
  std::string GetInterfaceName() const override;
};

class TTarvoAbrufService_Proxy : public TROProxy, public ITarvoAbrufService {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  bool MoveFile(const std::string& ADatei, const std::string& AWerk, const std::string& APassword,
                std::string& AError) override;
  bool SendRueckfluss(const std::string& ADatei, const std::string& AWerk, const std::string& APassword,
                      std::unique_ptr<Binary>& AFile, std::string& AError) override;
  std::unique_ptr<Binary> GetEffektivZins(const std::string& APassword, TROZinssatz AZinssatz,
                                          std::string& AError) override;
  double GetEffektivZins2(const std::string& APassword, std::int32_t AJahrestyp, std::int32_t AJahr,
                          std::int32_t AMonat, std::string& AError) override;
  std::unique_ptr<Binary> GetWechselkurs(const std::string& APassword, const std::string& AWaehrung,
                                         std::string& AError) override;
  double GetWechselkurs2(const std::string& APassword, const std::string& AWaehrung, TDateTime ADatum,
                         std::string& AError) override;
  bool GetRueckfluss(const std::string& ADatei, const std::string& AWerk, const std::string& APassword, bool APC,
                     std::unique_ptr<Binary>& AFile, std::string& AError) override;
  bool MoveFile2(const std::string& ADatei, const std::string& AWerk, const std::string& APassword, bool APC,
                 std::string& AError) override;

protected:
  std::string GetInterfaceName() const override;
};

class TTarvoUpdateService_Proxy : public TROProxy, public ITarvoUpdateService {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  std::unique_ptr<Binary> GetFile(const std::string& AFileName, std::int32_t AFileType, std::int32_t AVersion,
                                  bool& ASaveToDB, std::string& AError) override;
  std::unique_ptr<Binary> GetFileNames(const Binary* AInstalledFiles, std::int32_t AVersion,
                                       std::string& AError) override;
  std::unique_ptr<Binary> GetHelpFile(std::string& AError) override;
  std::unique_ptr<TROVersionInfoList> GetVersionInfo(std::string& AError) override;
  TDateTime GetDateTime(std::string& AError) override;

protected:
  std::string GetInterfaceName() const override;
};

class TTarvoElstamService_Proxy : public TROProxy, public ITarvoElstamService {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  std::string CalcSteuerNr(const std::string& ADatei, const std::string& AWerk, std::string& AFinanzamt,
                           std::string& ABundeslandNr, std::string& ABundeslandBEZ, std::string& AError) override;
  std::string CalcSteuerNr2(const std::string& ADatei, const std::string& AWerk, std::string& AFinanzamt,
                            std::string& AFinanzamtBEZ, std::string& ABundeslandNr, std::string& ABundeslandBEZ,
                            std::string& AError) override;
  void SendData(const std::string& ADatei, const std::string& AWerk, TDateTime AElstamStart, const Binary* AData,
                std::string& AError) override;

protected:
  std::string GetInterfaceName() const override;
};

class TTarvoSendPersNrFileService_Proxy : public TROProxy, public ITarvoSendPersNrFileService {
public:
  static const TROProxyClass Class;
  using TROProxy::TROProxy;

  void SendFile(const Binary* ADaten, const std::string& AFileName, const std::string& ABenutzer,
                const std::string& APasswort, std::string& AError) override;
  std::unique_ptr<Binary> ReceiveFile(const std::string& AFileName, const std::string& ABenutzer,
                                      const std::string& APasswort, std::string& AError) override;

protected:
  std::string GetInterfaceName() const override;
};

// The unit's start-up step, last of the system's own: registers the contract's classes, proxies and
// enumerations. Its shut-down step removes them again, in the same order.
void ORM_Intf_AppServer_RO_Initialization();
void ORM_Intf_AppServer_RO_Finalization();
