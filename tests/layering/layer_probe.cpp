// SPDX-License-Identifier: MIT
// Compiled against one layer's include folders: builds only when that layer may see the header.
#include DIKTO_PROBE_HEADER
