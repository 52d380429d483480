#pragma once

// Resources of felvora.rc.
#define IDI_FELVORA 1
#define IDB_CHECK_MARK 101
#define IDB_CHECK_MARK_GREYED 102
