#ifndef DB_CONFIG_H
#define DB_CONFIG_H

// The component-database section of the host's profile.
//
// Entry 4 (eCaseSensitiveNames): pin and signal names compare with case when
// set; by default (not set) they compare without case.

#include <res/profile.h>

namespace db {

typedef res::CConfiguration CConfig;

// The name of the section in the profile.
extern const char* const cConfigSection;  // "ComponentDatabase"

enum EConfigEntry { eCaseSensitiveNames = 4 };

// The component-database section of the profile (an empty one when absent).
const CConfig& GetConfig(const res::CProfile& profile);

}  // namespace db

#endif
