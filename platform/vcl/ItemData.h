#pragma once
// The binary data that form files of the original tools keep for list view
// items ("Items.Data"), tree view nodes ("Items.Data") and image lists
// ("Bitmap"): read into the layer's lists. Little-endian throughout.
//   list items:  int32 total size, int32 count, then per item int32 image,
//                state, overlay, sub-item count and data, the caption as a
//                short string (length byte, bytes) and each sub-item as one;
//                optionally one int32 image per sub-item after all items
//   tree nodes:  int32 count of top-level nodes, then per node int32 record
//                size, int32 image, selected image, state, overlay, data and
//                child count, the text as a short string, then its children
//   image list:  the 28-byte "IL" header (magic, version, count, capacity,
//                grow, cx, cy, background, flags, overlays), a bitmap file of
//                the images four to a row, and a monochrome mask bitmap when
//                the flags hold 1
#include "platform/rtl/Exception.h"

#include <string>

class TClassInfo;
class TListItems;
class TTreeNodes;
class TCustomImageList;

KORVANE_EXCEPTION(EItemDataError, Exception)

// Each replaces the list's contents; EItemDataError for data that ends early
// or does not hold what it says.
void ReadListItemsData(TListItems& items, const std::string& data);
void ReadTreeNodesData(TTreeNodes& nodes, const std::string& data);
void ReadImageListData(TCustomImageList& list, const std::string& data);

// The binary properties "Data" and "Bitmap" for the form reader.
void DefineListItemsData(TClassInfo& ci);
void DefineTreeNodesData(TClassInfo& ci);
void DefineImageListBitmap(TClassInfo& ci);
