-- The catalog that Ostrel is installed with: DATA/catalog.ddb.
--
-- The build turns this script into the catalog file (an SQLite 3 database);
-- the program itself creates no table. Every table the program reads or
-- writes is here, with its columns spelt as the program reads them: results
-- are read by column name, byte for byte, so "LogFile" must stay "LogFile".
-- Names that SQL keeps for itself (Order, Table, Default...) are bracketed.
--
-- The catalog version is 2.2 (2020): sys_engine_types came with 2.1,
-- sys_tips and the target namespace of data-import tables with 2.2.

CREATE TABLE [sys_info] (
    [version] INTEGER,
    [release] INTEGER
);
INSERT INTO [sys_info] ([version], [release]) VALUES (2, 2);

-- == what the user keeps =====================================================

-- Registered servers. Password holds the sealed password (see the catalog
-- store's password rules), never the password as typed.
CREATE TABLE [sys_servers] (
    [ServerId] INTEGER PRIMARY KEY,
    [ServerName] TEXT,
    [Type] INTEGER,            -- engine type: 0 MySQL, 1 PostgreSQL, 5 XBase
    [Host] TEXT,
    [Port] INTEGER,
    [AutoConnect] INTEGER,     -- 1: connected when the program starts
    [Database] TEXT,
    [User] TEXT,
    [Password] TEXT,
    [Release] INTEGER,
    [Version] INTEGER,
    [SubVersion] INTEGER,
    [Encode] TEXT              -- client encoding; empty keeps the server's
);

CREATE TABLE [sys_query] (
    [QueryId] INTEGER PRIMARY KEY,
    [ServerId] INTEGER,
    [QueryName] TEXT,
    [Database] TEXT,
    [Statement] TEXT,
    [Created] TEXT,            -- local time, "YYYY-MM-DD hh:mm:ss"
    [Updated] TEXT
);

CREATE TABLE [sys_relationships] (
    [RelationId] INTEGER PRIMARY KEY,
    [ServerId] INTEGER,
    [RelationName] TEXT,
    [Database] TEXT,
    [PKTable] TEXT,
    [FKTable] TEXT
);

CREATE TABLE [sys_relationships_cols] (
    [RelationId] INTEGER,
    [Order] INTEGER,
    [PKColumn] TEXT,
    [FKColumn] TEXT
);

-- Stored text imports, with their fields and the line prefixes they skip.
CREATE TABLE [sys_import_text] (
    [ITextId] INTEGER PRIMARY KEY,
    [ServerId] INTEGER,
    [Name] TEXT,
    [Database] TEXT,
    [Table] TEXT,
    [FileName] TEXT,
    [StartLine] INTEGER,
    [DateDelimiter] INTEGER,   -- the separator characters, as their codes
    [TimeDelimiter] INTEGER,
    [DecimalPoint] INTEGER,
    [ThousandPoint] INTEGER,
    [Options] INTEGER,
    [LogFile] TEXT
);

CREATE TABLE [sys_import_text_columns] (
    [ITextId] INTEGER,
    [ColumnOrder] INTEGER,
    [ColumnName] TEXT,
    [ColumnType] INTEGER,
    [Start] INTEGER,
    [Length] INTEGER,
    [Decimals] INTEGER,
    [Skip] INTEGER
);

CREATE TABLE [sys_import_text_restrictions] (
    [ITextId] INTEGER,
    [Restriction] TEXT,
    [ColumnOrder] INTEGER
);

-- Stored data imports. Password is sealed like a server's.
CREATE TABLE [sys_import_data] (
    [IDataId] INTEGER PRIMARY KEY,
    [ServerId] INTEGER,
    [Title] TEXT,
    [Type] INTEGER,
    [Datasource] TEXT,
    [Database] TEXT,
    [User] TEXT,
    [Password] TEXT,
    [Script] TEXT,
    [LogFile] TEXT,
    [Options] INTEGER
);

CREATE TABLE [sys_import_data_tables] (
    [IDataId] INTEGER,
    [Table_Order] INTEGER,
    [Source_Table] TEXT,
    [Target_Table] TEXT,
    [Target_Namespace] TEXT
);

-- Stored dump definitions.
CREATE TABLE [sys_export] (
    [IDumpId] INTEGER PRIMARY KEY,
    [ServerId] INTEGER,
    [Title] TEXT,
    [Database] TEXT,
    [Filename] TEXT,
    [Folder] TEXT,
    [Options] INTEGER
);

CREATE TABLE [sys_export_tables] (
    [IDumpId] INTEGER,
    [Order] INTEGER,
    [Tablename] TEXT
);

-- Type-conversion rules between engines. Engine 10 stands for text files;
-- Type_From 99 is a pair's rule for every type without a rule of its own.
-- None are installed: the user makes them in the Type Conversion dialog.
CREATE TABLE [sys_types] (
    [TypeId] INTEGER PRIMARY KEY,
    [Description] TEXT,
    [Engine_From] INTEGER,
    [Engine_To] INTEGER,
    [Type_From] INTEGER,
    [Type_To] INTEGER,
    [Type_To_Len] INTEGER,
    [Type_To_Dec] INTEGER
);

-- Counted by the open check; the macro expander uses built-in names.
CREATE TABLE [sys_macros] (
    [MacroName] TEXT,
    [MacroText] TEXT
);

-- == lists installed with the program ==========================================

CREATE TABLE [sys_server_type] (
    [Type] INTEGER,
    [Description] TEXT,
    [Active] INTEGER
);
INSERT INTO [sys_server_type] ([Type], [Description], [Active]) VALUES
    (0, 'MySQL', 1),
    (1, 'PostgreSQL', 1),
    (5, 'XBase', 1);

-- The wizards of the wizard selection (group 0). WId is the code by which
-- the selection starts a wizard.
CREATE TABLE [sys_wizards] (
    [WId] INTEGER,
    [WTitle] TEXT,
    [WDescription] TEXT,
    [WActive] INTEGER,
    [WType] INTEGER
);
INSERT INTO [sys_wizards] ([WId], [WTitle], [WDescription], [WActive], [WType]) VALUES
    (0, 'Import Data', 'Copies tables, and if you wish their indexes, queries and relationships, from an Access database, a spreadsheet or a folder of dBASE or Paradox files into a database of a registered server.', 1, 0),
    (1, 'Export Data', 'Copies tables of a database on a registered server out to an Access database, a spreadsheet or a folder of dBASE or Paradox files.', 1, 0),
    (2, 'Import Text File', 'Reads a delimited or fixed-width text file into a new or an existing table. The layout you set up can be saved and run again.', 1, 0),
    (4, 'Dump Database', 'Writes the structure and the rows of a database, or of the tables you choose, to an SQL script that can be loaded again later or on another server.', 1, 0),
    (5, 'Web Scripts', 'Writes a set of PHP pages that list, search, add, change and delete the rows of a table.', 1, 0);

CREATE TABLE [sys_tips] (
    [tip_text] TEXT
);
INSERT INTO [sys_tips] ([tip_text]) VALUES
    ('You can register as many servers as you like in the Server Manager: MySQL and MariaDB servers, PostgreSQL servers and folders of dBASE and FoxPro tables live side by side in the tree.'),
    ('Mark a server for automatic connection in the Server Manager, and Ostrel connects to it every time it starts.'),
    ('Passwords you save with a server are encrypted with a key that belongs to you alone. Copy the catalog to another computer and Ostrel there will ask for them again.'),
    ('Select a table in the tree and open the Metadata tab to read its definition as a CREATE TABLE script, ready to copy.'),
    ('Each editor tab has its own connection: a long query in one tab leaves the others free for work.'),
    ('Type the first letters of an SQL function and its parameters appear in a tip as you type the opening parenthesis; when the function has several forms, the tip steps through them.'),
    ('Save a query you use often with Save Query: it is kept in the catalog with the server and the database it belongs to.'),
    ('Results can be edited in place when the query reads a single table with a primary key; Commit writes your changes, Rollback drops them.'),
    ('Set a row limit for the results grid in the preferences, and page through large tables with the offset instead of fetching them whole.'),
    ('The Dump Database wizard writes a plain SQL script. Load Dump reads it back statement by statement, so you can move a database from one server to another.'),
    ('Text files can be imported into any table: the Import Text File wizard guesses the fields, and you can save the layout to run the same import again next month.'),
    ('Type Conversion decides which column types a table gets when its data moves from one engine to another. The last row of each list is the rule for every type without a rule of its own.'),
    ('Relationships you define in the relationship editor are kept in the catalog, and the SQL designer joins the tables along them.'),
    ('Drag a table from the tree onto the SQL designer to add it to a query; join tables by dragging a column onto another.'),
    ('A folder of DBF files is a database for Ostrel: register the folder under an XBase server and browse, edit and restructure its tables without a database server.'),
    ('Names that an engine keeps for itself are prefixed with fd_ when tables are imported, so that the new tables can be used without quoting their columns.'),
    ('Every statement Ostrel runs for you is shown in the output bar, with the time it took and the number of rows it returned.'),
    ('Right-click an object in the tree or the object list to see everything you can do with it.'),
    ('The toolbars, menus and keyboard shortcuts can all be changed in the customisation dialog; your layout is restored the next time you start.'),
    ('Import Catalog Data copies the servers, queries and relationships of another catalog file into yours.'),
    ('Before you restructure a table with the table designer, read the script it is about to run: it is shown in the output bar.'),
    ('Stored import definitions remember their target server: delete the server and its definitions, queries and relationships go with it.');

-- Words that an engine keeps for itself, in lower case. Imported names that
-- are among them get the prefix "fd_".
CREATE TABLE [sys_reserved_words] (
    [ServerType] INTEGER,
    [reserved_word] TEXT
);

-- MySQL and MariaDB.
INSERT INTO [sys_reserved_words] ([ServerType], [reserved_word]) VALUES
    (0, 'accessible'), (0, 'add'), (0, 'all'), (0, 'alter'), (0, 'analyze'), (0, 'and'), (0, 'as'),
    (0, 'asc'), (0, 'asensitive'), (0, 'before'), (0, 'between'), (0, 'bigint'), (0, 'binary'),
    (0, 'blob'), (0, 'both'), (0, 'by'), (0, 'call'), (0, 'cascade'), (0, 'case'), (0, 'change'),
    (0, 'char'), (0, 'character'), (0, 'check'), (0, 'collate'), (0, 'column'), (0, 'condition'),
    (0, 'constraint'), (0, 'continue'), (0, 'convert'), (0, 'create'), (0, 'cross'),
    (0, 'current_date'), (0, 'current_time'), (0, 'current_timestamp'), (0, 'current_user'),
    (0, 'cursor'), (0, 'database'), (0, 'databases'), (0, 'day_hour'), (0, 'day_microsecond'),
    (0, 'day_minute'), (0, 'day_second'), (0, 'dec'), (0, 'decimal'), (0, 'declare'), (0, 'default'),
    (0, 'delayed'), (0, 'delete'), (0, 'desc'), (0, 'describe'), (0, 'deterministic'), (0, 'distinct'),
    (0, 'distinctrow'), (0, 'div'), (0, 'double'), (0, 'drop'), (0, 'dual'), (0, 'each'), (0, 'else'),
    (0, 'elseif'), (0, 'enclosed'), (0, 'escaped'), (0, 'except'), (0, 'exists'), (0, 'exit'),
    (0, 'explain'), (0, 'false'), (0, 'fetch'), (0, 'float'), (0, 'float4'), (0, 'float8'), (0, 'for'),
    (0, 'force'), (0, 'foreign'), (0, 'from'), (0, 'fulltext'), (0, 'generated'), (0, 'get'),
    (0, 'grant'), (0, 'group'), (0, 'having'), (0, 'high_priority'), (0, 'hour_microsecond'),
    (0, 'hour_minute'), (0, 'hour_second'), (0, 'if'), (0, 'ignore'), (0, 'in'), (0, 'index'),
    (0, 'infile'), (0, 'inner'), (0, 'inout'), (0, 'insensitive'), (0, 'insert'), (0, 'int'),
    (0, 'int1'), (0, 'int2'), (0, 'int3'), (0, 'int4'), (0, 'int8'), (0, 'integer'), (0, 'intersect'),
    (0, 'interval'), (0, 'into'), (0, 'is'), (0, 'iterate'), (0, 'join'), (0, 'key'), (0, 'keys'),
    (0, 'kill'), (0, 'leading'), (0, 'leave'), (0, 'left'), (0, 'like'), (0, 'limit'), (0, 'linear'),
    (0, 'lines'), (0, 'load'), (0, 'localtime'), (0, 'localtimestamp'), (0, 'lock'), (0, 'long'),
    (0, 'longblob'), (0, 'longtext'), (0, 'loop'), (0, 'low_priority'), (0, 'match'), (0, 'maxvalue'),
    (0, 'mediumblob'), (0, 'mediumint'), (0, 'mediumtext'), (0, 'middleint'),
    (0, 'minute_microsecond'), (0, 'minute_second'), (0, 'mod'), (0, 'modifies'), (0, 'natural'),
    (0, 'not'), (0, 'no_write_to_binlog'), (0, 'null'), (0, 'numeric'), (0, 'on'), (0, 'optimize'),
    (0, 'option'), (0, 'optionally'), (0, 'or'), (0, 'order'), (0, 'out'), (0, 'outer'),
    (0, 'outfile'), (0, 'over'), (0, 'partition'), (0, 'precision'), (0, 'primary'), (0, 'procedure'),
    (0, 'purge'), (0, 'range'), (0, 'read'), (0, 'reads'), (0, 'read_write'), (0, 'real'),
    (0, 'recursive'), (0, 'references'), (0, 'regexp'), (0, 'release'), (0, 'rename'), (0, 'repeat'),
    (0, 'replace'), (0, 'require'), (0, 'resignal'), (0, 'restrict'), (0, 'return'), (0, 'revoke'),
    (0, 'right'), (0, 'rlike'), (0, 'row_number'), (0, 'rows'), (0, 'schema'), (0, 'schemas'),
    (0, 'second_microsecond'), (0, 'select'), (0, 'sensitive'), (0, 'separator'), (0, 'set'),
    (0, 'show'), (0, 'signal'), (0, 'smallint'), (0, 'spatial'), (0, 'specific'), (0, 'sql'),
    (0, 'sqlexception'), (0, 'sqlstate'), (0, 'sqlwarning'), (0, 'sql_big_result'),
    (0, 'sql_calc_found_rows'), (0, 'sql_small_result'), (0, 'ssl'), (0, 'starting'), (0, 'stored'),
    (0, 'straight_join'), (0, 'table'), (0, 'terminated'), (0, 'then'), (0, 'tinyblob'),
    (0, 'tinyint'), (0, 'tinytext'), (0, 'to'), (0, 'trailing'), (0, 'trigger'), (0, 'true'),
    (0, 'undo'), (0, 'union'), (0, 'unique'), (0, 'unlock'), (0, 'unsigned'), (0, 'update'),
    (0, 'usage'), (0, 'use'), (0, 'using'), (0, 'utc_date'), (0, 'utc_time'), (0, 'utc_timestamp'),
    (0, 'values'), (0, 'varbinary'), (0, 'varchar'), (0, 'varcharacter'), (0, 'varying'),
    (0, 'virtual'), (0, 'when'), (0, 'where'), (0, 'while'), (0, 'window'), (0, 'with'), (0, 'write'),
    (0, 'xor'), (0, 'year_month'), (0, 'zerofill');

-- PostgreSQL: the words it reserves outright, which no column may be called
-- without quotes.
INSERT INTO [sys_reserved_words] ([ServerType], [reserved_word]) VALUES
    (1, 'all'), (1, 'analyse'), (1, 'analyze'), (1, 'and'), (1, 'any'), (1, 'array'), (1, 'as'),
    (1, 'asc'), (1, 'asymmetric'), (1, 'authorization'), (1, 'binary'), (1, 'both'), (1, 'case'),
    (1, 'cast'), (1, 'check'), (1, 'collate'), (1, 'collation'), (1, 'column'), (1, 'concurrently'),
    (1, 'constraint'), (1, 'create'), (1, 'cross'), (1, 'current_catalog'), (1, 'current_date'),
    (1, 'current_role'), (1, 'current_schema'), (1, 'current_time'), (1, 'current_timestamp'),
    (1, 'current_user'), (1, 'default'), (1, 'deferrable'), (1, 'desc'), (1, 'distinct'), (1, 'do'),
    (1, 'else'), (1, 'end'), (1, 'except'), (1, 'false'), (1, 'fetch'), (1, 'for'), (1, 'foreign'),
    (1, 'freeze'), (1, 'from'), (1, 'full'), (1, 'grant'), (1, 'group'), (1, 'having'), (1, 'ilike'),
    (1, 'in'), (1, 'initially'), (1, 'inner'), (1, 'intersect'), (1, 'into'), (1, 'is'), (1, 'isnull'),
    (1, 'join'), (1, 'lateral'), (1, 'leading'), (1, 'left'), (1, 'like'), (1, 'limit'),
    (1, 'localtime'), (1, 'localtimestamp'), (1, 'natural'), (1, 'not'), (1, 'notnull'), (1, 'null'),
    (1, 'offset'), (1, 'on'), (1, 'only'), (1, 'or'), (1, 'order'), (1, 'outer'), (1, 'overlaps'),
    (1, 'placing'), (1, 'primary'), (1, 'references'), (1, 'returning'), (1, 'right'), (1, 'select'),
    (1, 'session_user'), (1, 'similar'), (1, 'some'), (1, 'symmetric'), (1, 'system_user'),
    (1, 'table'), (1, 'tablesample'), (1, 'then'), (1, 'to'), (1, 'trailing'), (1, 'true'),
    (1, 'union'), (1, 'unique'), (1, 'user'), (1, 'using'), (1, 'variadic'), (1, 'verbose'),
    (1, 'when'), (1, 'where'), (1, 'window'), (1, 'with');

-- XBase: the words of the dBASE and FoxPro languages that a field name
-- collides with in filter and index expressions.
INSERT INTO [sys_reserved_words] ([ServerType], [reserved_word]) VALUES
    (5, 'and'), (5, 'or'), (5, 'not'), (5, 'all'), (5, 'append'), (5, 'average'), (5, 'bottom'),
    (5, 'browse'), (5, 'count'), (5, 'delete'), (5, 'deleted'), (5, 'display'), (5, 'do'),
    (5, 'else'), (5, 'endif'), (5, 'eof'), (5, 'bof'), (5, 'field'), (5, 'fields'), (5, 'file'),
    (5, 'find'), (5, 'for'), (5, 'from'), (5, 'go'), (5, 'goto'), (5, 'if'), (5, 'index'),
    (5, 'insert'), (5, 'into'), (5, 'list'), (5, 'locate'), (5, 'next'), (5, 'null'), (5, 'order'),
    (5, 'pack'), (5, 'recno'), (5, 'record'), (5, 'replace'), (5, 'rest'), (5, 'seek'), (5, 'select'),
    (5, 'set'), (5, 'skip'), (5, 'sort'), (5, 'store'), (5, 'sum'), (5, 'table'), (5, 'tag'),
    (5, 'to'), (5, 'top'), (5, 'total'), (5, 'use'), (5, 'where'), (5, 'while'), (5, 'with'),
    (5, 'zap');

-- Character sets per engine; Default marks the one a new database gets.
CREATE TABLE [sys_char_sets] (
    [Type] INTEGER,
    [Encode] TEXT,
    [Description] TEXT,
    [Default] INTEGER
);
INSERT INTO [sys_char_sets] ([Type], [Encode], [Description], [Default]) VALUES
    (0, 'armscii8', 'Armenian (ARMSCII-8)', 0),
    (0, 'ascii', 'US ASCII', 0),
    (0, 'big5', 'Traditional Chinese (Big5)', 0),
    (0, 'binary', 'Bytes, no character set', 0),
    (0, 'cp1250', 'Central European (Windows-1250)', 0),
    (0, 'cp1251', 'Cyrillic (Windows-1251)', 0),
    (0, 'cp1256', 'Arabic (Windows-1256)', 0),
    (0, 'cp1257', 'Baltic (Windows-1257)', 0),
    (0, 'cp850', 'Western European (DOS 850)', 0),
    (0, 'cp852', 'Central European (DOS 852)', 0),
    (0, 'cp866', 'Cyrillic (DOS 866)', 0),
    (0, 'cp932', 'Japanese (Windows-31J)', 0),
    (0, 'dec8', 'DEC Western European', 0),
    (0, 'eucjpms', 'Japanese (EUC-JP, Windows extensions)', 0),
    (0, 'euckr', 'Korean (EUC-KR)', 0),
    (0, 'gb2312', 'Simplified Chinese (GB2312)', 0),
    (0, 'gbk', 'Simplified Chinese (GBK)', 0),
    (0, 'geostd8', 'Georgian (GEOSTD8)', 0),
    (0, 'greek', 'Greek (ISO 8859-7)', 0),
    (0, 'hebrew', 'Hebrew (ISO 8859-8)', 0),
    (0, 'hp8', 'HP Western European', 0),
    (0, 'keybcs2', 'Czech and Slovak (Kamenicky)', 0),
    (0, 'koi8r', 'Russian (KOI8-R)', 0),
    (0, 'koi8u', 'Ukrainian (KOI8-U)', 0),
    (0, 'latin1', 'Western European (cp1252 / ISO 8859-1)', 0),
    (0, 'latin2', 'Central European (ISO 8859-2)', 0),
    (0, 'latin5', 'Turkish (ISO 8859-9)', 0),
    (0, 'latin7', 'Baltic (ISO 8859-13)', 0),
    (0, 'macce', 'Mac Central European', 0),
    (0, 'macroman', 'Mac Western European', 0),
    (0, 'sjis', 'Japanese (Shift-JIS)', 0),
    (0, 'swe7', '7-bit Swedish', 0),
    (0, 'tis620', 'Thai (TIS-620)', 0),
    (0, 'ucs2', 'Unicode (UCS-2)', 0),
    (0, 'ujis', 'Japanese (EUC-JP)', 0),
    (0, 'utf16', 'Unicode (UTF-16)', 0),
    (0, 'utf32', 'Unicode (UTF-32)', 0),
    (0, 'utf8mb3', 'Unicode (UTF-8, up to three bytes a character)', 0),
    (0, 'utf8mb4', 'Unicode (UTF-8)', 1),
    (1, 'BIG5', 'Traditional Chinese (Big5), client only', 0),
    (1, 'EUC_CN', 'Simplified Chinese (EUC-CN)', 0),
    (1, 'EUC_JP', 'Japanese (EUC-JP)', 0),
    (1, 'EUC_JIS_2004', 'Japanese (EUC-JIS-2004)', 0),
    (1, 'EUC_KR', 'Korean (EUC-KR)', 0),
    (1, 'EUC_TW', 'Traditional Chinese (EUC-TW)', 0),
    (1, 'GB18030', 'Chinese (GB18030), client only', 0),
    (1, 'GBK', 'Simplified Chinese (GBK), client only', 0),
    (1, 'ISO_8859_5', 'Cyrillic (ISO 8859-5)', 0),
    (1, 'ISO_8859_6', 'Arabic (ISO 8859-6)', 0),
    (1, 'ISO_8859_7', 'Greek (ISO 8859-7)', 0),
    (1, 'ISO_8859_8', 'Hebrew (ISO 8859-8)', 0),
    (1, 'JOHAB', 'Korean (Johab), client only', 0),
    (1, 'KOI8R', 'Russian (KOI8-R)', 0),
    (1, 'KOI8U', 'Ukrainian (KOI8-U)', 0),
    (1, 'LATIN1', 'Western European (ISO 8859-1)', 0),
    (1, 'LATIN2', 'Central European (ISO 8859-2)', 0),
    (1, 'LATIN3', 'South European (ISO 8859-3)', 0),
    (1, 'LATIN4', 'North European (ISO 8859-4)', 0),
    (1, 'LATIN5', 'Turkish (ISO 8859-9)', 0),
    (1, 'LATIN6', 'Nordic (ISO 8859-10)', 0),
    (1, 'LATIN7', 'Baltic (ISO 8859-13)', 0),
    (1, 'LATIN8', 'Celtic (ISO 8859-14)', 0),
    (1, 'LATIN9', 'Western European with euro (ISO 8859-15)', 0),
    (1, 'LATIN10', 'South-Eastern European (ISO 8859-16)', 0),
    (1, 'MULE_INTERNAL', 'Mule internal code', 0),
    (1, 'SJIS', 'Japanese (Shift-JIS), client only', 0),
    (1, 'SQL_ASCII', 'Bytes as they come, unchecked', 0),
    (1, 'UHC', 'Korean (Unified Hangul Code), client only', 0),
    (1, 'UTF8', 'Unicode (UTF-8)', 1),
    (1, 'WIN866', 'Cyrillic (DOS 866)', 0),
    (1, 'WIN874', 'Thai (Windows-874)', 0),
    (1, 'WIN1250', 'Central European (Windows-1250)', 0),
    (1, 'WIN1251', 'Cyrillic (Windows-1251)', 0),
    (1, 'WIN1252', 'Western European (Windows-1252)', 0),
    (1, 'WIN1253', 'Greek (Windows-1253)', 0),
    (1, 'WIN1254', 'Turkish (Windows-1254)', 0),
    (1, 'WIN1255', 'Hebrew (Windows-1255)', 0),
    (1, 'WIN1256', 'Arabic (Windows-1256)', 0),
    (1, 'WIN1257', 'Baltic (Windows-1257)', 0),
    (1, 'WIN1258', 'Vietnamese (Windows-1258)', 0),
    (5, 'CP437', 'DOS United States (code page 437)', 1),
    (5, 'CP850', 'DOS Western European (code page 850)', 0),
    (5, 'CP852', 'DOS Central European (code page 852)', 0),
    (5, 'CP866', 'DOS Cyrillic (code page 866)', 0),
    (5, 'CP1250', 'Windows Central European (code page 1250)', 0),
    (5, 'CP1251', 'Windows Cyrillic (code page 1251)', 0),
    (5, 'CP1252', 'Windows Western European (code page 1252)', 0);

-- The data types of each engine, in the order and with the codes of the
-- engine's driver: typeid is the driver's type code. The last entry of each
-- engine, typeid 99, stands for every type that has no rule of its own in
-- the Type Conversion dialog. Engine 10 is the text import's seven types.
CREATE TABLE [sys_engine_types] (
    [engine_id] INTEGER,
    [typeid] INTEGER,
    [type_name] TEXT
);
INSERT INTO [sys_engine_types] ([engine_id], [typeid], [type_name]) VALUES
    (0, 0, 'bigint'), (0, 1, 'blob'), (0, 2, 'char'), (0, 3, 'double'), (0, 4, 'date'),
    (0, 5, 'datetime'), (0, 6, 'decimal'), (0, 7, 'enum'), (0, 8, 'float'), (0, 9, 'integer'),
    (0, 10, 'longblob'), (0, 11, 'longtext'), (0, 12, 'mediumblob'), (0, 13, 'mediumint'),
    (0, 14, 'mediumtext'), (0, 15, 'set'), (0, 16, 'smallint'), (0, 17, 'text'), (0, 18, 'time'),
    (0, 19, 'timestamp'), (0, 20, 'tinyblob'), (0, 21, 'tinyint'), (0, 22, 'tinytext'),
    (0, 23, 'varchar'), (0, 24, 'year'), (0, 99, '(any other type)');
INSERT INTO [sys_engine_types] ([engine_id], [typeid], [type_name]) VALUES
    (1, 0, 'bool'), (1, 1, 'box'), (1, 2, 'bytea'), (1, 3, 'char'), (1, 4, 'cidr'), (1, 5, 'circle'),
    (1, 6, 'date'), (1, 7, 'float4'), (1, 8, 'float8'), (1, 9, 'inet'), (1, 10, 'int2'),
    (1, 11, 'integer'), (1, 12, 'int8'), (1, 13, 'interval'), (1, 14, 'line'), (1, 15, 'lseg'),
    (1, 16, 'money'), (1, 17, 'numeric'), (1, 18, 'oid'), (1, 19, 'path'), (1, 20, 'point'),
    (1, 21, 'polygon'), (1, 22, 'text'), (1, 23, 'time'), (1, 24, 'timetz'), (1, 25, 'timestamp'),
    (1, 26, 'varchar'), (1, 27, 'timestamptz'), (1, 28, 'uuid'), (1, 29, 'json'), (1, 30, 'jsonb'),
    (1, 31, 'xml'), (1, 32, 'macaddr'), (1, 99, '(any other type)');
INSERT INTO [sys_engine_types] ([engine_id], [typeid], [type_name]) VALUES
    (5, 0, 'binary'), (5, 1, 'char'), (5, 2, 'currency'), (5, 3, 'date'), (5, 4, 'datetime'),
    (5, 5, 'double'), (5, 6, 'float'), (5, 7, 'general'), (5, 8, 'integer'), (5, 9, 'logical'),
    (5, 10, 'memo'), (5, 11, 'numeric'), (5, 12, 'picture'), (5, 99, '(any other type)');
INSERT INTO [sys_engine_types] ([engine_id], [typeid], [type_name]) VALUES
    (10, 0, 'Datetime'), (10, 1, 'Date'), (10, 2, 'Decimal'), (10, 3, 'Integer'), (10, 4, 'Time'),
    (10, 5, 'Varchar'), (10, 6, 'Memo'), (10, 99, '(any other type)');

-- SQL functions for the SQL editor: the name (with "()") it completes, the
-- tip it shows, and every form of the call. Prototype is the first form;
-- sys_sql_functions_prototypes holds all of them, numbered from 0, and
-- Overloads says how many there are.
CREATE TABLE [sys_sql_functions] (
    [FunctionId] INTEGER,
    [FunctionType] INTEGER,    -- 0: a function with prototypes
    [EngineId] INTEGER,
    [FunctionName] TEXT,
    [ToolTip] TEXT,
    [Prototype] TEXT,
    [Overloads] INTEGER
);

CREATE TABLE [sys_sql_functions_prototypes] (
    [FunctionId] INTEGER,
    [Overload] INTEGER,
    [Prototype] TEXT
);

-- The prototypes are written once, below; the function rows take their
-- first prototype and their count from there.
CREATE TEMP TABLE [seed_functions] (
    [FunctionId] INTEGER,
    [EngineId] INTEGER,
    [FunctionName] TEXT,
    [ToolTip] TEXT
);

-- MySQL and MariaDB.
INSERT INTO [seed_functions] ([FunctionId], [EngineId], [FunctionName], [ToolTip]) VALUES
    (1001, 0, 'abs()', 'The absolute value of a number.'),
    (1002, 0, 'avg()', 'The average of the values of a group; NULLs are left out.'),
    (1003, 0, 'cast()', 'Converts a value to another type: BINARY, CHAR, DATE, DATETIME, DECIMAL, SIGNED, TIME or UNSIGNED.'),
    (1004, 0, 'ceiling()', 'The smallest integer not less than the number.'),
    (1005, 0, 'char_length()', 'The length of a string in characters (LENGTH counts bytes).'),
    (1006, 0, 'coalesce()', 'The first of its arguments that is not NULL.'),
    (1007, 0, 'concat()', 'Joins its arguments into one string; NULL when any of them is NULL.'),
    (1008, 0, 'concat_ws()', 'Joins its arguments with the separator between them, skipping NULLs.'),
    (1009, 0, 'count()', 'The number of rows of a group, or of values that are not NULL.'),
    (1010, 0, 'curdate()', 'Today''s date.'),
    (1011, 0, 'date_add()', 'A date or date-time moved forward by an interval, for example INTERVAL 3 DAY.'),
    (1012, 0, 'date_format()', 'A date written by a format: %Y year, %m month, %d day, %H hour, %i minute, %s second.'),
    (1013, 0, 'date_sub()', 'A date or date-time moved back by an interval.'),
    (1014, 0, 'datediff()', 'The number of days from the second date to the first.'),
    (1015, 0, 'dayofweek()', 'The day of the week: 1 for Sunday to 7 for Saturday.'),
    (1016, 0, 'format()', 'A number rounded to the decimals and written with thousands separators.'),
    (1017, 0, 'from_unixtime()', 'The date-time of a Unix timestamp, optionally written by a format.'),
    (1018, 0, 'greatest()', 'The largest of its arguments.'),
    (1019, 0, 'group_concat()', 'The values of a group joined into one string, separated by commas or by SEPARATOR.'),
    (1020, 0, 'if()', 'The second argument when the condition is true, otherwise the third.'),
    (1021, 0, 'ifnull()', 'The first argument, or the second when the first is NULL.'),
    (1022, 0, 'instr()', 'The position of the first occurrence of a substring, 0 when there is none.'),
    (1023, 0, 'last_insert_id()', 'The AUTO_INCREMENT value the last INSERT of this connection generated.'),
    (1024, 0, 'least()', 'The smallest of its arguments.'),
    (1025, 0, 'left()', 'The first characters of a string.'),
    (1026, 0, 'length()', 'The length of a string in bytes.'),
    (1027, 0, 'locate()', 'The position of a substring in a string, searching from a position if given.'),
    (1028, 0, 'lower()', 'A string in lower case.'),
    (1029, 0, 'lpad()', 'A string padded on the left to a length.'),
    (1030, 0, 'ltrim()', 'A string without its leading spaces.'),
    (1031, 0, 'max()', 'The largest value of a group.'),
    (1032, 0, 'min()', 'The smallest value of a group.'),
    (1033, 0, 'mod()', 'The remainder of a division.'),
    (1034, 0, 'month()', 'The month of a date, 1 to 12.'),
    (1035, 0, 'now()', 'The current date and time.'),
    (1036, 0, 'nullif()', 'NULL when both arguments are equal, otherwise the first.'),
    (1037, 0, 'replace()', 'A string with every occurrence of one substring replaced by another.'),
    (1038, 0, 'right()', 'The last characters of a string.'),
    (1039, 0, 'round()', 'A number rounded to the decimals (to an integer when none are given).'),
    (1040, 0, 'rtrim()', 'A string without its trailing spaces.'),
    (1041, 0, 'str_to_date()', 'The date a string holds, read by a format as DATE_FORMAT writes it.'),
    (1042, 0, 'substring()', 'Part of a string, from a position (counted from 1) and for a length if given.'),
    (1043, 0, 'substring_index()', 'The part of a string before the count-th delimiter (after it, counting from the end, for a negative count).'),
    (1044, 0, 'sum()', 'The sum of the values of a group.'),
    (1045, 0, 'trim()', 'A string without leading and trailing spaces, or without the characters given.'),
    (1046, 0, 'truncate()', 'A number cut to the decimals, without rounding.'),
    (1047, 0, 'unix_timestamp()', 'The seconds since 1970-01-01 00:00:00 UTC, now or of a date.'),
    (1048, 0, 'upper()', 'A string in upper case.'),
    (1049, 0, 'version()', 'The version of the server.'),
    (1050, 0, 'year()', 'The year of a date.'),
    (1051, 0, 'json_extract()', 'The part of a JSON document a path selects, for example ''$.name''.');

INSERT INTO [sys_sql_functions_prototypes] ([FunctionId], [Overload], [Prototype]) VALUES
    (1001, 0, 'ABS(number)'),
    (1002, 0, 'AVG([DISTINCT] expression)'),
    (1003, 0, 'CAST(expression AS type)'),
    (1004, 0, 'CEILING(number)'),
    (1005, 0, 'CHAR_LENGTH(string)'),
    (1006, 0, 'COALESCE(value1, value2, ...)'),
    (1007, 0, 'CONCAT(string1, string2, ...)'),
    (1008, 0, 'CONCAT_WS(separator, string1, string2, ...)'),
    (1009, 0, 'COUNT(*)'),
    (1009, 1, 'COUNT([DISTINCT] expression)'),
    (1010, 0, 'CURDATE()'),
    (1011, 0, 'DATE_ADD(date, INTERVAL number unit)'),
    (1012, 0, 'DATE_FORMAT(date, format)'),
    (1013, 0, 'DATE_SUB(date, INTERVAL number unit)'),
    (1014, 0, 'DATEDIFF(date1, date2)'),
    (1015, 0, 'DAYOFWEEK(date)'),
    (1016, 0, 'FORMAT(number, decimals)'),
    (1016, 1, 'FORMAT(number, decimals, locale)'),
    (1017, 0, 'FROM_UNIXTIME(timestamp)'),
    (1017, 1, 'FROM_UNIXTIME(timestamp, format)'),
    (1018, 0, 'GREATEST(value1, value2, ...)'),
    (1019, 0, 'GROUP_CONCAT([DISTINCT] expression [ORDER BY column] [SEPARATOR string])'),
    (1020, 0, 'IF(condition, value_if_true, value_if_false)'),
    (1021, 0, 'IFNULL(value, value_if_null)'),
    (1022, 0, 'INSTR(string, substring)'),
    (1023, 0, 'LAST_INSERT_ID()'),
    (1023, 1, 'LAST_INSERT_ID(expression)'),
    (1024, 0, 'LEAST(value1, value2, ...)'),
    (1025, 0, 'LEFT(string, length)'),
    (1026, 0, 'LENGTH(string)'),
    (1027, 0, 'LOCATE(substring, string)'),
    (1027, 1, 'LOCATE(substring, string, start)'),
    (1028, 0, 'LOWER(string)'),
    (1029, 0, 'LPAD(string, length, padding)'),
    (1030, 0, 'LTRIM(string)'),
    (1031, 0, 'MAX([DISTINCT] expression)'),
    (1032, 0, 'MIN([DISTINCT] expression)'),
    (1033, 0, 'MOD(dividend, divisor)'),
    (1034, 0, 'MONTH(date)'),
    (1035, 0, 'NOW()'),
    (1035, 1, 'NOW(fractional_digits)'),
    (1036, 0, 'NULLIF(value1, value2)'),
    (1037, 0, 'REPLACE(string, from_string, to_string)'),
    (1038, 0, 'RIGHT(string, length)'),
    (1039, 0, 'ROUND(number)'),
    (1039, 1, 'ROUND(number, decimals)'),
    (1040, 0, 'RTRIM(string)'),
    (1041, 0, 'STR_TO_DATE(string, format)'),
    (1042, 0, 'SUBSTRING(string, start)'),
    (1042, 1, 'SUBSTRING(string, start, length)'),
    (1042, 2, 'SUBSTRING(string FROM start FOR length)'),
    (1043, 0, 'SUBSTRING_INDEX(string, delimiter, count)'),
    (1044, 0, 'SUM([DISTINCT] expression)'),
    (1045, 0, 'TRIM(string)'),
    (1045, 1, 'TRIM([BOTH | LEADING | TRAILING] [characters] FROM string)'),
    (1046, 0, 'TRUNCATE(number, decimals)'),
    (1047, 0, 'UNIX_TIMESTAMP()'),
    (1047, 1, 'UNIX_TIMESTAMP(date)'),
    (1048, 0, 'UPPER(string)'),
    (1049, 0, 'VERSION()'),
    (1050, 0, 'YEAR(date)'),
    (1051, 0, 'JSON_EXTRACT(json_document, path1, path2, ...)');

-- PostgreSQL.
INSERT INTO [seed_functions] ([FunctionId], [EngineId], [FunctionName], [ToolTip]) VALUES
    (2001, 1, 'abs()', 'The absolute value of a number.'),
    (2002, 1, 'age()', 'The interval between two timestamps, or from a timestamp to today''s midnight.'),
    (2003, 1, 'array_agg()', 'The values of a group collected into an array.'),
    (2004, 1, 'array_length()', 'The length of an array along one of its dimensions.'),
    (2005, 1, 'avg()', 'The average of the values of a group; NULLs are left out.'),
    (2006, 1, 'ceil()', 'The smallest integer not less than the number.'),
    (2007, 1, 'char_length()', 'The length of a string in characters.'),
    (2008, 1, 'coalesce()', 'The first of its arguments that is not NULL.'),
    (2009, 1, 'concat()', 'Joins its arguments into one text; NULL arguments are left out.'),
    (2010, 1, 'count()', 'The number of rows of a group, or of values that are not NULL.'),
    (2011, 1, 'currval()', 'The value nextval last returned for the sequence in this session.'),
    (2012, 1, 'date_part()', 'A field of a timestamp or interval: ''year'', ''month'', ''day'', ''hour'', ''dow''...'),
    (2013, 1, 'date_trunc()', 'A timestamp cut down to a precision: ''hour'', ''day'', ''month'', ''year''...'),
    (2014, 1, 'format()', 'A text built from a format: %s a value, %I an identifier, %L a quoted literal.'),
    (2015, 1, 'generate_series()', 'A set of values from start to stop, by a step if given.'),
    (2016, 1, 'greatest()', 'The largest of its arguments.'),
    (2017, 1, 'initcap()', 'A text with the first letter of each word in upper case, the rest in lower case.'),
    (2018, 1, 'least()', 'The smallest of its arguments.'),
    (2019, 1, 'left()', 'The first characters of a text (all but the last ones for a negative count).'),
    (2020, 1, 'length()', 'The number of characters of a text.'),
    (2021, 1, 'lower()', 'A text in lower case.'),
    (2022, 1, 'lpad()', 'A text padded on the left to a length.'),
    (2023, 1, 'max()', 'The largest value of a group.'),
    (2024, 1, 'min()', 'The smallest value of a group.'),
    (2025, 1, 'nextval()', 'Advances the sequence and returns its new value.'),
    (2026, 1, 'now()', 'The time the current transaction started.'),
    (2027, 1, 'nullif()', 'NULL when both arguments are equal, otherwise the first.'),
    (2028, 1, 'pg_size_pretty()', 'A size in bytes written with units: kB, MB, GB, TB.'),
    (2029, 1, 'regexp_replace()', 'A text with the matches of a regular expression replaced; flag ''g'' replaces all.'),
    (2030, 1, 'replace()', 'A text with every occurrence of one substring replaced by another.'),
    (2031, 1, 'round()', 'A number rounded to the decimals (to an integer when none are given).'),
    (2032, 1, 'rtrim()', 'A text without the given characters (spaces by default) at its end.'),
    (2033, 1, 'setval()', 'Sets the current value of a sequence.'),
    (2034, 1, 'split_part()', 'The n-th field of a text split at a delimiter.'),
    (2035, 1, 'string_agg()', 'The values of a group joined into one text with a delimiter.'),
    (2036, 1, 'substring()', 'Part of a text, by position and length or by a regular expression.'),
    (2037, 1, 'sum()', 'The sum of the values of a group.'),
    (2038, 1, 'to_char()', 'A timestamp or number written by a format, for example ''YYYY-MM-DD HH24:MI''.'),
    (2039, 1, 'to_date()', 'The date a text holds, read by a format.'),
    (2040, 1, 'to_timestamp()', 'The timestamp a text holds, read by a format; or that of a Unix epoch.'),
    (2041, 1, 'trim()', 'A text without the given characters (spaces by default) at either end.'),
    (2042, 1, 'trunc()', 'A number cut to the decimals, without rounding.'),
    (2043, 1, 'unnest()', 'The elements of an array, one row each.'),
    (2044, 1, 'upper()', 'A text in upper case.'),
    (2045, 1, 'version()', 'The version of the server, with its build.'),
    (2046, 1, 'jsonb_build_object()', 'A JSON object made from alternating keys and values.'),
    (2047, 1, 'row_number()', 'The number of the current row within its partition, from 1 (a window function).');

INSERT INTO [sys_sql_functions_prototypes] ([FunctionId], [Overload], [Prototype]) VALUES
    (2001, 0, 'abs(number)'),
    (2002, 0, 'age(timestamp)'),
    (2002, 1, 'age(timestamp, timestamp)'),
    (2003, 0, 'array_agg(expression [ORDER BY ...])'),
    (2004, 0, 'array_length(anyarray, dimension integer)'),
    (2005, 0, 'avg(expression)'),
    (2006, 0, 'ceil(number)'),
    (2007, 0, 'char_length(text)'),
    (2008, 0, 'coalesce(value1, value2, ...)'),
    (2009, 0, 'concat(value1, value2, ...)'),
    (2010, 0, 'count(*)'),
    (2010, 1, 'count([DISTINCT] expression)'),
    (2011, 0, 'currval(regclass)'),
    (2012, 0, 'date_part(field text, timestamp)'),
    (2012, 1, 'date_part(field text, interval)'),
    (2013, 0, 'date_trunc(field text, timestamp)'),
    (2013, 1, 'date_trunc(field text, timestamp with time zone, zone text)'),
    (2014, 0, 'format(formatstr text, value1, value2, ...)'),
    (2015, 0, 'generate_series(start, stop)'),
    (2015, 1, 'generate_series(start, stop, step)'),
    (2016, 0, 'greatest(value1, value2, ...)'),
    (2017, 0, 'initcap(text)'),
    (2018, 0, 'least(value1, value2, ...)'),
    (2019, 0, 'left(text, n integer)'),
    (2020, 0, 'length(text)'),
    (2020, 1, 'length(bytea)'),
    (2021, 0, 'lower(text)'),
    (2022, 0, 'lpad(text, length integer)'),
    (2022, 1, 'lpad(text, length integer, fill text)'),
    (2023, 0, 'max(expression)'),
    (2024, 0, 'min(expression)'),
    (2025, 0, 'nextval(regclass)'),
    (2026, 0, 'now()'),
    (2027, 0, 'nullif(value1, value2)'),
    (2028, 0, 'pg_size_pretty(bigint)'),
    (2028, 1, 'pg_size_pretty(numeric)'),
    (2029, 0, 'regexp_replace(source text, pattern text, replacement text)'),
    (2029, 1, 'regexp_replace(source text, pattern text, replacement text, flags text)'),
    (2030, 0, 'replace(text, from text, to text)'),
    (2031, 0, 'round(number)'),
    (2031, 1, 'round(numeric, decimals integer)'),
    (2032, 0, 'rtrim(text)'),
    (2032, 1, 'rtrim(text, characters text)'),
    (2033, 0, 'setval(regclass, bigint)'),
    (2033, 1, 'setval(regclass, bigint, is_called boolean)'),
    (2034, 0, 'split_part(text, delimiter text, n integer)'),
    (2035, 0, 'string_agg(expression, delimiter text [ORDER BY ...])'),
    (2036, 0, 'substring(text FROM start [FOR count])'),
    (2036, 1, 'substring(text, start integer [, count integer])'),
    (2036, 2, 'substring(text FROM pattern)'),
    (2037, 0, 'sum(expression)'),
    (2038, 0, 'to_char(timestamp, format text)'),
    (2038, 1, 'to_char(number, format text)'),
    (2038, 2, 'to_char(interval, format text)'),
    (2039, 0, 'to_date(text, format text)'),
    (2040, 0, 'to_timestamp(text, format text)'),
    (2040, 1, 'to_timestamp(double precision)'),
    (2041, 0, 'trim([BOTH | LEADING | TRAILING] [characters] FROM text)'),
    (2042, 0, 'trunc(number)'),
    (2042, 1, 'trunc(numeric, decimals integer)'),
    (2043, 0, 'unnest(anyarray)'),
    (2044, 0, 'upper(text)'),
    (2045, 0, 'version()'),
    (2046, 0, 'jsonb_build_object(key1, value1, key2, value2, ...)'),
    (2047, 0, 'row_number() OVER ([PARTITION BY ...] [ORDER BY ...])');

INSERT INTO [sys_sql_functions]
    ([FunctionId], [FunctionType], [EngineId], [FunctionName], [ToolTip], [Prototype], [Overloads])
SELECT f.[FunctionId], 0, f.[EngineId], f.[FunctionName], f.[ToolTip],
       (SELECT p.[Prototype] FROM [sys_sql_functions_prototypes] p
         WHERE p.[FunctionId] = f.[FunctionId] AND p.[Overload] = 0),
       (SELECT COUNT(*) FROM [sys_sql_functions_prototypes] p WHERE p.[FunctionId] = f.[FunctionId])
  FROM [seed_functions] f
 ORDER BY f.[FunctionId];

DROP TABLE [seed_functions];
