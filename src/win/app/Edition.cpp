/*
 * Picks one EditionInfo at build time from the edition macro that is defined, and hands it out by
 * reference. Building with none of the three macros stops the compile with #error.
 */
#include "app/Edition.h"

// Built once per edition; exactly one of the BEL_EDITION_* macros is defined.
#if defined(BEL_EDITION_TRI)
static const EditionInfo kEdition = {ClSysEnvMgr::AppType_Tride, "ベルカノ１８ TRIDE", "BelTri18ToKV25.env",
                                    "BelTri18ToKv25"};
#elif defined(BEL_EDITION_BAS)
static const EditionInfo kEdition = {ClSysEnvMgr::AppType_Standard, "ベルカノ１８", "BelBas18ToKV25.env",
                                    "BelBas18ToKv25"};
#elif defined(BEL_EDITION_HOL)
static const EditionInfo kEdition = {ClSysEnvMgr::AppType_Holnesta, "ベルカノ１８ ホルネスタ", "BelHol18ToKV25.env",
                                    "BelHol18ToKv25"};
#else
#error "Define the edition: BEL_EDITION_TRI, BEL_EDITION_BAS or BEL_EDITION_HOL"
#endif

// Returns a reference to a static constant, so callers may keep the reference and its string
// pointers for the whole run.
const EditionInfo& CurrentEdition() { return kEdition; }
