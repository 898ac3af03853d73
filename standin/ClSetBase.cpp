/*
 * Gives the set base class its defaulted destructor.
 */
#include "platform/ClSetBase.h"

ClSetBase::~ClSetBase() = default;
