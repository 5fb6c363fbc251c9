// Every signal container of the catalogue.
#pragma once

#include "flow/signals/AchievementSignals.h"
#include "flow/signals/AdsSignals.h"
#include "flow/signals/BackendSignals.h"
#include "flow/signals/CoreGameSignals.h"
#include "flow/signals/GameFlowSignals.h"
#include "flow/signals/InputSignals.h"
#include "flow/signals/MetaGameSignals.h"
#include "flow/signals/PreferencesSignal.h"
#include "flow/signals/ShopSignals.h"
#include "flow/signals/TutorialSignals.h"
#include "flow/signals/UISignals.h"
