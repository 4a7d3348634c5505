/*
 * Fetches the component database's configuration section from a profile.
 */
#include <db/config.h>

namespace db {

const char* const cConfigSection = "ComponentDatabase";

const CConfig& GetConfig(const res::CProfile& profile) { return profile.ConfigurationGet(cConfigSection); }

}  // namespace db
