#pragma once
// Image lists filled from picture files named by their index ("068.png" is
// picture 68); an index without a file gets an empty picture, so the
// numbering holds.
#include <string>

class TCustomImageList;

// Reads the folder (a file-system path); answers the number of pictures found.
int FillImageListFromFolder(TCustomImageList& list, const std::string& folder);

// The first picture read loads every image-format plug-in and the libraries
// behind them (some 10 ms); this has a pool thread do it early, while the
// start goes on. The application object waits for it when it goes.
void PreloadImageReaders();
