// Everything the data-access library offers, in one include.
#pragma once

#include "corvale/Records.h"
#include "corvale/Flags.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"
#include "corvale/QueryMetadata.h"
#include "corvale/DriverInterface.h"
#include "corvale/SQLDB.h"
#include "corvale/DBRecordSet.h"
