/*
 * Registers SDKBase before SDKManager, whose sdk property yields an SDKBase.
 */
#include "sdk/SDKBindings.h"

void OpenSDKBindings(kelp::lua::State& state) {
    BindSDKBase(state);
    BindSDKManager(state);
}
