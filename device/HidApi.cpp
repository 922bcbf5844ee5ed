/*
 * Gives the abstract HID interface its out-of-line virtual destructor.
 */
#include "HidApi.h"

HidApi::~HidApi() = default;
