#include "TypeTable.h"

namespace tambrel {

namespace {

// What the entries share: every column may be NOT NULL and a key; values
// other than numbers are written quoted; numbers may be unsigned and
// zero-filled.
constexpr int kText = DBTYPE_QUOTED | DBTYPE_NOT_NULL | DBTYPE_KEY;
constexpr int kSizedText = kText | DBTYPE_TAKES_LENGTH;
constexpr int kNumber = DBTYPE_NUMERIC | DBTYPE_NOT_NULL | DBTYPE_KEY | DBTYPE_UNSIGNED | DBTYPE_ZERO_FILL |
                        DBTYPE_TAKES_LENGTH;
constexpr int kInteger = DBTYPE_INTEGER | kNumber;
constexpr int kDecimal = kNumber | DBTYPE_TAKES_DECIMALS;

// Indexed by TypeCode. Lengths and decimals are what a new column of the type
// starts with in the designers.
const TypeEntry kTypes[kTypeCount] = {
    {"bigint", 20, 0, kInteger},
    {"blob", 0, 0, kSizedText | DBTYPE_BINARY},
    {"char", 1, 0, kSizedText | DBTYPE_BINARY_OPTION},
    {"double", 13, 5, kDecimal},
    {"date", 0, 0, kText | DBTYPE_DATE},
    {"datetime", 0, 0, kText | DBTYPE_DATE_TIME},
    {"decimal", 13, 2, kDecimal},
    {"enum", 0, 0, kSizedText | DBTYPE_VALUE_LIST},
    {"float", 13, 5, kDecimal},
    {"integer", 11, 0, kInteger | DBTYPE_AUTO_INCREMENT},
    {"longblob", 0, 0, kSizedText | DBTYPE_BINARY},
    {"longtext", 0, 0, kSizedText | DBTYPE_LONG_TEXT},
    {"mediumblob", 0, 0, kSizedText | DBTYPE_BINARY},
    {"mediumint", 9, 0, kInteger},
    {"mediumtext", 0, 0, kSizedText | DBTYPE_LONG_TEXT},
    {"set", 0, 0, kSizedText | DBTYPE_VALUE_LIST},
    {"smallint", 6, 0, kInteger},
    {"text", 0, 0, kSizedText | DBTYPE_LONG_TEXT},
    {"time", 0, 0, kText | DBTYPE_TIME},
    {"timestamp", 0, 0, kText | DBTYPE_DATE_TIME},
    {"tinyblob", 0, 0, kSizedText | DBTYPE_BINARY},
    {"tinyint", 4, 0, kInteger},
    {"tinytext", 0, 0, kSizedText | DBTYPE_LONG_TEXT},
    {"varchar", 50, 0, kSizedText | DBTYPE_BINARY_OPTION},
    {"year", 0, 0, kText | DBTYPE_INTEGER},
};

const unsigned kBinaryCharset = 63;

} // namespace

const TypeEntry* TypeEntryFor(int nCode)
{
    return nCode >= 0 && nCode < kTypeCount ? &kTypes[nCode] : nullptr;
}

const char* TypeName(int nCode)
{
    const TypeEntry* pEntry = TypeEntryFor(nCode);
    return pEntry ? pEntry->Name : "Unknown";
}

int TypeFlags(int nCode)
{
    const TypeEntry* pEntry = TypeEntryFor(nCode);
    return pEntry ? pEntry->Flags : 0;
}

int MySQLTypeCode(unsigned nClientType, unsigned nFlags, bool bBinary)
{
    switch (nClientType) {
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return kTypeDecimal;
    case MYSQL_TYPE_TINY: return kTypeTinyInt;
    case MYSQL_TYPE_SHORT: return kTypeSmallInt;
    case MYSQL_TYPE_LONG: return kTypeInteger;
    case MYSQL_TYPE_FLOAT: return kTypeFloat;
    case MYSQL_TYPE_DOUBLE: return kTypeDouble;
    case MYSQL_TYPE_TIMESTAMP: return kTypeTimestamp;
    // A BIT value travels as the number its bits make, so it is edited and
    // written back as a whole number.
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_LONGLONG: return kTypeBigInt;
    case MYSQL_TYPE_INT24: return kTypeMediumInt;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: return kTypeDate;
    case MYSQL_TYPE_TIME: return kTypeTime;
    case MYSQL_TYPE_DATETIME: return kTypeDateTime;
    case MYSQL_TYPE_YEAR: return kTypeYear;
    case MYSQL_TYPE_ENUM: return kTypeEnum;
    case MYSQL_TYPE_SET: return kTypeSet;
    case MYSQL_TYPE_TINY_BLOB: return bBinary ? kTypeTinyBlob : kTypeTinyText;
    case MYSQL_TYPE_MEDIUM_BLOB: return bBinary ? kTypeMediumBlob : kTypeMediumText;
    case MYSQL_TYPE_LONG_BLOB: return bBinary ? kTypeLongBlob : kTypeLongText;
    case MYSQL_TYPE_BLOB: return bBinary ? kTypeBlob : kTypeText;
    case MYSQL_TYPE_JSON: return kTypeLongText;
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
        if (nFlags & ENUM_FLAG)
            return kTypeEnum;
        if (nFlags & SET_FLAG)
            return kTypeSet;
        return kTypeVarChar;
    case MYSQL_TYPE_STRING:
        if (nFlags & ENUM_FLAG)
            return kTypeEnum;
        if (nFlags & SET_FLAG)
            return kTypeSet;
        return kTypeChar;
    default: return kTypeUnknown;
    }
}

bool IsBinaryField(const MYSQL_FIELD& field)
{
    if (field.charsetnr != 0)
        return field.charsetnr == kBinaryCharset;
    return (field.flags & BINARY_FLAG) != 0;
}

int MySQLTypeCode(const MYSQL_FIELD& field)
{
    return MySQLTypeCode(field.type, field.flags, IsBinaryField(field));
}

ValueKind ValueKindOf(const MYSQL_FIELD& field)
{
    switch (field.type) {
    case MYSQL_TYPE_BIT: return ValueKind::Bits;
    case MYSQL_TYPE_GEOMETRY: return ValueKind::Binary;
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        return IsBinaryField(field) ? ValueKind::Binary : ValueKind::Text;
    default: return ValueKind::Text;
    }
}

bool IsNumericClientType(unsigned nClientType)
{
    switch (nClientType) {
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_BIT:
        return true;
    default:
        return false;
    }
}

int FieldLengthInCharacters(const MYSQL_FIELD& field)
{
    unsigned long nLength = field.length;
    if (field.charsetnr != 0 && field.charsetnr != kBinaryCharset && !IsNumericClientType(field.type)) {
        const MARIADB_CHARSET_INFO* pCharset = mariadb_get_charset_by_nr(field.charsetnr);
        if (pCharset && pCharset->char_maxlen > 1)
            nLength /= pCharset->char_maxlen;
    }
    return nLength > 0x7FFFFFFFul ? 0x7FFFFFFF : int(nLength);
}

int FieldAttributes(const MYSQL_FIELD& field, int nCode)
{
    int nAttributes = FieldFlagAttributes(field);
    const int nProperties = TypeFlags(nCode);
    if (nProperties & kPropDate)
        nAttributes |= DBCOL_DATE;
    if (nProperties & kPropDateTime)
        nAttributes |= DBCOL_DATE_TIME;
    if (nProperties & kPropLongText)
        nAttributes |= DBCOL_MEMO;
    if (nProperties & kPropBlob)
        nAttributes |= DBCOL_BLOB;
    return nAttributes;
}

int FieldFlagAttributes(const MYSQL_FIELD& field)
{
    int nAttributes = DBCOL_DESCRIBED;
    if (field.flags & NOT_NULL_FLAG)
        nAttributes |= DBCOL_NOT_NULL;
    if (IsNumericClientType(field.type))
        nAttributes |= DBCOL_NUMERIC;
    if (field.flags & PRI_KEY_FLAG)
        nAttributes |= DBCOL_PRIMARY_KEY;
    if (field.flags & UNSIGNED_FLAG)
        nAttributes |= kColUnsigned;
    if (field.flags & ZEROFILL_FLAG)
        nAttributes |= kColZeroFill;
    if (field.flags & BINARY_FLAG)
        nAttributes |= DBCOL_BINARY;
    if (field.flags & AUTO_INCREMENT_FLAG)
        nAttributes |= DBCOL_AUTO_INCREMENT;
    return nAttributes;
}

void FillEngineType(DBEngineTypeInfo& info, int nCode)
{
    const TypeEntry* pEntry = TypeEntryFor(nCode);
    if (!pEntry)
        return;
    info.TypeName = pEntry->Name;
    info.TypeCode = nCode;
    info.Reserved = 0;
    info.DefaultLength = pEntry->Length;
    info.DefaultDecimals = pEntry->Decimals;
    info.Flags = pEntry->Flags;
}

} // namespace tambrel
