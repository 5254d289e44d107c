// Resource ids of the object browser: the object list's menus and image
// strips, the object dialogs and their controls, and the browser's strings.
// Ids the program has always used keep their numbers; new ones are taken
// from the browser's own range, 5000-6999.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// -- dialogs -------------------------------------------------------------------
#define IDD_CREATE_DATABASE          230
#define IDD_NEW_VIEW                 261
#define IDD_DATABASE_TOOLS           263
#define IDD_SELECT_OBJECT            275
#define IDD_NEW_DOMAIN               257
#define IDD_COLUMN_PROPERTIES        254

// Create New Database
#define IDC_CREATEDB_NAME            1177
#define IDC_CREATEDB_ENCODING        1178
#define IDC_CREATEDB_BROWSE          1123
#define IDC_CREATEDB_PATH            1231
// New View
#define IDC_NEWVIEW_SCHEMA           1328
#define IDC_NEWVIEW_NAME             1246
#define IDC_NEWVIEW_SQL              1247
#define IDC_NEWVIEW_DESIGNER         1248
// Database Tools
#define IDC_DBTOOLS_LIST             1249
// Select Database Object
#define IDC_SELECTOBJ_TREE           5001
#define IDC_SELECTOBJ_DELETE         5002
// New Domain
#define IDC_DOMAIN_NAME              1236
#define IDC_DOMAIN_SCHEMA            1328
#define IDC_DOMAIN_TYPE              1237
#define IDC_DOMAIN_LENGTH            1238
#define IDC_DOMAIN_DECIMALS          1239
#define IDC_DOMAIN_NOTNULL           1235
#define IDC_DOMAIN_DEFAULT           1240
// Column Properties
#define IDC_COLPROP_NAME             1217
#define IDC_COLPROP_TYPE             1218
#define IDC_COLPROP_SIZE             1219
#define IDC_COLPROP_DECIMALS         1220
#define IDC_COLPROP_DEFAULT          1221
#define IDC_COLPROP_NOTNULL          1222
#define IDC_COLPROP_PRIMARYKEY       1223
#define IDC_COLPROP_AUTOINC          1224
#define IDC_COLPROP_UNSIGNED         1225
#define IDC_COLPROP_ZEROFILL         1226
#define IDC_COLPROP_BINARY           1227
#define IDC_COLPROP_COMMENT          1228
#define IDC_COLPROP_CHECK            1229
#define IDC_COLPROP_COMMENT_LABEL    1230
#define IDC_COLPROP_POSITION         1232
#define IDC_COLPROP_HELP             32845
// The banner strip of the white dialogs
#define IDC_BROWSER_BANNER           5003

// -- image strips and icons ------------------------------------------------------
#define IDB_OBJECT_IMAGES_SMALL      160
#define IDB_OBJECT_IMAGES_LARGE      185
#define IDI_COLUMN_PROPERTIES        205
#define IDI_CREATE_DATABASE          213

// -- the object list's popup menus --------------------------------------------------
#define IDR_POPUP_INDEX              187
#define IDR_POPUP_GROUP              246
#define IDR_POPUP_OBJECTS_VIEW       248
#define IDR_POPUP_SERVER             338
#define IDR_POPUP_DBS                340
#define IDR_POPUP_USERS              342
#define IDR_POPUP_DB                 343
#define IDR_POPUP_TABLE              344
#define IDR_POPUP_USER               345
#define IDR_POPUP_VIEW               347
#define IDR_POPUP_COLUMN             348
#define IDR_POPUP_QUERY              349
#define IDR_POPUP_RELATION           350
#define IDR_POPUP_FKEY               351
#define IDR_POPUP_CHECK              352
#define IDR_POPUP_TRIGGER            353
#define IDR_POPUP_UDF                355
#define IDR_POPUP_TEXTDEF            356
#define IDR_POPUP_DATADEF            357

// -- the object list's commands ----------------------------------------------------
#define ID_OBJLIST_CONNECT           32813
#define ID_OBJLIST_USER_MANAGER      32815
#define ID_OBJLIST_CREATE_DATABASE   32816
#define ID_OBJLIST_SERVER_MANAGER    32818
#define ID_OBJLIST_REFRESH           32819
#define ID_OBJLIST_DISCONNECT        32820
#define ID_OBJLIST_DROP              32821
#define ID_OBJLIST_TABLE_EDITOR      32822
#define ID_OBJLIST_GET_DATA          32823
#define ID_OBJLIST_EMPTY_TABLE       32824
#define ID_OBJLIST_CHANGE_PASSWORD   32825
#define ID_OBJLIST_CREATE_VIEW       32826
#define ID_OBJLIST_RENAME_COLUMN     32827
#define ID_OBJLIST_DUMP              32828
#define ID_OBJLIST_EXPORT            32829
#define ID_OBJLIST_RENAME_TABLE      32835
#define ID_OBJLIST_COPY_TABLE        32836
#define ID_OBJLIST_IMPORT_SQL        32839
#define ID_OBJLIST_EXPORT_SQL        32840
#define ID_OBJLIST_NEW_RELATIONSHIP  32841
#define ID_OBJLIST_PROPERTIES        32843
#define ID_OBJLIST_HELP              32845
#define ID_OBJLIST_RUN_TEXTDEF       32847
#define ID_OBJLIST_RUN_DATADEF       32848
#define ID_OBJLIST_RUN_QUERY         32849
#define ID_OBJLIST_EDIT_QUERY        32850
#define ID_OBJLIST_EXPORT_QUERY      32851
#define ID_OBJLIST_LOAD_DUMP         32863
#define ID_OBJLIST_ADD_COLUMN        32865
#define ID_OBJLIST_PRINT_STRUCTURE   32868
#define ID_VIEW_SMALLICON            59408
#define ID_VIEW_LARGEICON            59409
#define ID_VIEW_LIST                 59410
#define ID_VIEW_DETAILS              59411
#define ID_VIEW_LINEUP               59412
#define ID_VIEW_BYNAME               59413

// -- strings ---------------------------------------------------------------------------
#define IDS_CANT_DROP_ITEM           33102
#define IDS_ASK_DROP_DATABASE        33103
#define IDS_ASK_DROP_TABLE           33104
#define IDS_ASK_DROP_VIEW            33105
#define IDS_ASK_DROP_OBJECT          33106
#define IDS_TYPE_TABLE_NAME          33109
#define IDS_TYPE_PASSWORD            33114
#define IDS_FOLDER_PROPERTY          33116
#define IDS_ASK_DROP_USER            33117
#define IDS_ASK_DROP_GROUP           33118
#define IDS_COMPONENTS_QUERIES       33126
#define IDS_COMPONENTS_TEXTDEFS      33127
#define IDS_COMPONENTS_DATADEFS      33128
#define IDS_COMPONENTS_RELATIONS     33130
#define IDS_ASK_DELETE_QUERY         33131
#define IDS_ASK_DROP_RELATIONSHIP    33137
#define IDS_TABLE_EMPTIED            33138
#define IDS_ASK_DROP_FUNCTION        33164
#define IDS_ASK_EMPTY_TABLE          33168
#define IDS_ASK_CHANGE_PASSWORD      33169
#define IDS_TYPE_COLUMN_NAME         33170
#define IDS_ASK_DROP_TEXTDEF         33186
#define IDS_ASK_DROP_DATADEF         33190
#define IDS_ALL_SELECTED             33192
#define IDS_QUERY_WITHOUT_SERVER     33193
#define IDS_SELECT_OBJECT_CAPTION    33194
#define IDS_DUMP_LOADED              33925
#define IDS_DUMP_READ_ERROR          33926
#define IDS_ASK_CONTINUE_LOAD        33927
#define IDS_SINGLE_DATABASE          33929
#define IDS_ASK_COPY_DATA            33931
#define IDS_TABLES_TRANSFERRED       33932
#define IDS_ENUM_SET_VALUES          34010
#define IDS_FILTER_SQL               34567
#define IDS_FILTER_TEXT              34569
#define IDS_FILTER_ACCESS            34570
#define IDS_FILTER_HTML              34576
#define IDS_FILTER_XML               34577
#define IDS_DEFINITION_IMPORT        34579
#define IDS_DEFINITION_EXPORT        34580
#define IDS_TABLE_DATA_TITLE         34587
#define IDS_QUERY_RESULTS            34592
#define IDS_CREATEDB_TITLE           34623
#define IDS_CREATEDB_TEXT            34624
#define IDS_COLPROP_TITLE            34625
#define IDS_COLPROP_TEXT             34626
#define IDS_POSITION_END             34627
#define IDS_POSITION_FIRST           34628
#define IDS_POSITION_AFTER           34629
#define IDS_FILTER_ALL               34709
#define IDS_PRINT_HEADER             38000
#define IDS_PRINT_TABLE_NAME         38001
#define IDS_PRINT_INDEX_NAME         38002
#define IDS_PRINT_UNIQUE             38003
#define IDS_PRINT_ORDER              38004
#define IDS_PRINT_COLUMN             38005
#define IDS_PRINT_SORT               38006
#define IDS_PRINT_PAGE               38007
#define IDS_PRINT_COLUMN_NAME        38008
#define IDS_PRINT_COMMENT            38009
#define IDS_PRINT_OWNER              38010
#define IDS_PRINT_TYPE               38011
#define IDS_SELECT_FOLDER            39608
// Messages of the browser's own that the program never had.
#define IDS_LOAD_FAILED              5100
#define IDS_EXPORT_UNKNOWN_TYPE      5101
#define IDS_PRINT_TABLE_UNREADABLE   5102
#define IDS_DUMP_NAME_REFUSED        5103
#define IDS_PASSWORD_CHANGED         5104
#define IDS_EXPORT_DONE              5105
#define IDS_DEFINITION_NO_SERVER     5106
