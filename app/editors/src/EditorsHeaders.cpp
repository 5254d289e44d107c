// The public headers of the object editors stand on their own.
#include "editors/FunctionEditorDlg.h"
#include "editors/GroupPropertiesDlg.h"
#include "editors/RelationshipEditorDlg.h"
#include "editors/SchemaObjectDialogs.h"
#include "editors/TableEditorDlg.h"
#include "editors/TableProperties.h"
#include "editors/UserManager.h"
#include "editors/UserObjectsDlg.h"
