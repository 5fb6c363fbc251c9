// Every signal container of the catalogue.
#pragma once

#include "signals/AchievementSignals.h"
#include "signals/AdsSignals.h"
#include "signals/BackendSignals.h"
#include "signals/CoreGameSignals.h"
#include "signals/GameFlowSignals.h"
#include "signals/InputSignals.h"
#include "signals/MetaGameSignals.h"
#include "signals/PreferencesSignal.h"
#include "signals/ShopSignals.h"
#include "signals/TutorialSignals.h"
#include "signals/UISignals.h"
