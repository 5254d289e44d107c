// The DAO import and export jobs.
#include "transfer/DataTransfer.h"

#include "transfer/DataDefinition.h"

BOOL CDataTransfer::ImportDAO(CDataDefinition&, BOOL)
{
    return Fail("The DAO import is not available in this build.");
}

BOOL CDataTransfer::ExportDAO(CDataDefinition&, BOOL)
{
    return Fail("The DAO export is not available in this build.");
}
