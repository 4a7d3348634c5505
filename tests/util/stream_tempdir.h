#ifndef TESTS_UTIL_STREAM_TEMPDIR_H
#define TESTS_UTIL_STREAM_TEMPDIR_H

// The temporary directory and its file helpers under the names that tests of
// other directories use.

#include "fixture.h"

#include <string>

using vektest::CTempDir;

inline void writeFile(const std::string& name, const std::string& content) { vektest::writeBytes(name, content); }

inline std::string readFile(const std::string& name) { return vektest::readBytes(name); }

#endif
