// Every type of an engine's type table, as GetServerInfo hands it to the
// table designer: a column of the type is made with the type's defaults, read
// back from the catalog with its type code, and holds the engine's values, its
// limits among them, and NULL, as the cursor gives them back.
#include "Conformance.h"

#include "corvale/ServerMetadata.h"

using namespace conformance;

namespace {

class TypeTable : public Conformance {
protected:
    // The column of the type that the table designer would make.
    DBTableColumnInfo TypedColumn(const DBEngineTypeInfo& type, const std::string& enumValues)
    {
        DBTableColumnInfo column;
        column.Database = m_engine->Database();
        column.Name = "V";
        column.TypeCode = type.TypeCode;
        // A type that takes a length but has no default one gets a short one.
        column.Length = type.DefaultLength > 0 ? type.DefaultLength : (type.Flags & DBTYPE_TAKES_LENGTH) ? 10 : 0;
        column.Decimals = type.DefaultDecimals;
        column.EnumValues = enumValues.c_str();
        return column;
    }
};

TEST_P(TypeTable, EveryTypeHoldsItsValuesItsLimitsAndNull)
{
    CDBServer server;
    ASSERT_EQ(1, m_db.GetServerInfo(server, DBSERVER_FILL_ENGINE_TYPES)) << m_db.GetErrorMessage().GetString();
    ASSERT_GT(server.GetEngineTypeCount(), 0u);

    for (UINT i = 0; i < server.GetEngineTypeCount(); ++i) {
        const DBEngineTypeInfo& type = server.m_pEngineTypes[i];
        SCOPED_TRACE(std::string("type ") + type.TypeName.GetString());
        EXPECT_EQ(int(i), type.TypeCode) << "a type's code is its place in the table";
        std::string enumValues;
        const std::vector<TypeSample> samples = m_engine->TypeSamples(type.TypeName.GetString(), enumValues);

        CDBTableDef table;
        table.m_strDatabase = m_engine->Database();
        table.m_strName.Format("types_%u", i);
        table.m_strKind = m_engine->TableTypeOfEveryType().c_str();
        table.SetFields(2);
        table.m_pFields[0] = Column("ID", ColumnKind::Key, 10);
        table.m_pFields[1] = TypedColumn(type, enumValues);
        ASSERT_EQ(1, m_db.CreateTable(table)) << m_db.GetErrorMessage().GetString();

        const CDBTableDef read = ReadTable(table.m_strName, DBTABLE_FILL_COLUMNS);
        ASSERT_EQ(2, read.GetFieldCount());
        EXPECT_EQ(m_engine->TypeCodeReadBack(type.TypeCode), read.m_pFields[1].TypeCode)
            << read.m_pFields[1].TypeText.GetString();

        for (size_t k = 0; k < samples.size(); ++k) {
            CDBRSetRow row;
            row.m_strDatabase = m_engine->Database();
            row.m_strTable = table.m_strName;
            row.SetFields(2);
            row.m_pFields[0].Name = "ID";
            row.m_pFields[0].Value.Format("%d", int(k + 1));
            row.m_pFields[1].Name = "V";
            row.m_pFields[1].Value = CString(samples[k].Value.data(), int(samples[k].Value.size()));
            row.m_pFields[1].TypeCode = type.TypeCode;
            EXPECT_EQ(1, m_db.InsertRow(row)) << samples[k].Value << ": " << m_db.GetErrorMessage().GetString();
        }
        // A row that leaves the column out holds NULL there.
        CDBRSetRow nullRow;
        nullRow.m_strDatabase = m_engine->Database();
        nullRow.m_strTable = table.m_strName;
        nullRow.SetFields(1);
        nullRow.m_pFields[0].Name = "ID";
        nullRow.m_pFields[0].Value = "1000";
        ASSERT_EQ(1, m_db.InsertRow(nullRow)) << m_db.GetErrorMessage().GetString();

        CDBRecordSet cursor(&m_db);
        ASSERT_EQ(1, OpenCursor(cursor, table.m_strName)) << cursor.GetLastMessage().GetString();
        ASSERT_EQ(long(samples.size() + 1), cursor.GetRecordCount());
        cursor.MoveFirst();
        for (const TypeSample& sample : samples) {
            const std::string& expected = sample.Expected.empty() ? sample.Value : sample.Expected;
            EXPECT_EQ(expected, Field(cursor, 1)) << "written as " << sample.Value;
            EXPECT_FALSE(cursor.FieldIsNull(1)) << sample.Value;
            cursor.MoveNext();
        }
        EXPECT_EQ("1000", Field(cursor, 0));
        if (m_engine->HasNulls()) {
            EXPECT_TRUE(cursor.FieldIsNull(1));
            EXPECT_EQ("", Field(cursor, 1)) << "NULL reads as an empty text";
        }

        DBTableInfo drop;
        drop.Database = m_engine->Database();
        drop.Name = table.m_strName;
        EXPECT_EQ(1, m_db.DropTable(drop)) << m_db.GetErrorMessage().GetString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TypeTable, ::testing::ValuesIn(EngineNames()), EngineParamName);

} // namespace
