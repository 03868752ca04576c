// OLE data transfer: clipboard data objects, drag and drop.
#pragma once

#include "framework/ole/DataObject.h"
#include "framework/ole/DataSource.h"
#include "framework/ole/DropEffect.h"
#include "framework/ole/DropSource.h"
#include "framework/ole/DropTarget.h"
#include "framework/ole/OleInit.h"
