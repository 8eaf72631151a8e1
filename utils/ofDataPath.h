// Where a sketch's files are: ofToDataPath turns a relative path into one in
// the sketch's data folder. Reads the file system (the program's own path,
// whether folders and files exist); called when loading, never per frame.
#pragma once

#include <string>

// An absolute path comes back unchanged. A relative one is resolved against
// the data folder, the first of:
//   1. the root given to ofSetDataPathRoot (itself from the working folder
//      when relative);
//   2. data/ beside the program, when that folder exists;
//   3. the sketch's own data folder in its source tree (add_sketch's DATA,
//      by default data/ beside the CMakeLists.txt), when it exists;
//   4. otherwise data/ beside the program, the place a sketch is installed with.
// When the file is not in that folder, the first that holds it of: the data
// the runtime ships (fonts/DejaVuSans.ttf), then the working folder (where
// relative paths were looked for before there was a data folder). A file
// found nowhere, as one about to be written, is in the data folder. An empty
// path gives the data folder itself.
std::string ofToDataPath(const std::string& path);

// Sets the data folder for every later ofToDataPath; an empty root goes back
// to the automatic choice above.
void ofSetDataPathRoot(const std::string& root);
// The data folder ofToDataPath resolves against now, with a trailing '/'.
std::string ofGetDataPathRoot();

// The folders the build knows of: the sketch's own data in its source tree
// and the runtime's shipped data. Either may be null, which leaves that one
// as it was. Called before main by the lines below, from the definitions
// add_sketch gives the sketch's code (a build of one's own may define them).
bool ofSetBuildDataFolders(const char* sketchData, const char* runtimeData);

#ifdef RINGS_SKETCH_DATA_DIR
inline const bool ofSketchDataFolderKnown = ofSetBuildDataFolders(RINGS_SKETCH_DATA_DIR, nullptr);
#endif
#ifdef RINGS_DATA_DIR
inline const bool ofRuntimeDataFolderKnown = ofSetBuildDataFolders(nullptr, RINGS_DATA_DIR);
#endif
