#pragma once

// Resources of felvora.rc.
#define IDI_FELVORA 1
#define IDI_CHECK_MARK 101
#define IDI_CHECK_MARK_GREYED 102
