/*
 * Follows one modifier's durability and removes its picture when that reaches zero. SetupTile
 * registers a listener and keeps its token; the listener fades the sprite and then fires the
 * destroy signal, while OnDestroy drops a listener that is still registered.
 */
#include "board/views/MapTileModifierView.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "signals/CoreGameSignals.h"
#include "signals/ISignalBus.h"
#include "simulation/blockers/IMapTileModifier.h"

void MapTileModifierView::SetupTile(IMapTileModifier& modifier, ISignalBus& bus) {
  // On a repeated setup the old listener goes first, because its token is overwritten below.
  if (mapTileModifier && durabilityToken_ != 0) mapTileModifier->DurabilityChanged().Remove(durabilityToken_);
  mapTileModifier = &modifier;
  signalBus = &bus;
  durabilityToken_ = modifier.DurabilityChanged().Add([this](int durability) { OnDurabilityChanged(durability); });
}

void MapTileModifierView::OnDurabilityChanged(int durability) {
  if (durability != 0 || Object().IsDestroyed()) return;
  // The tile drops (and frees) a worn-out modifier right after telling us.
  if (mapTileModifier) mapTileModifier->DurabilityChanged().Remove(durabilityToken_);
  // Cleared so that OnDestroy does not reach for a modifier that is already freed.
  mapTileModifier = nullptr;
  durabilityToken_ = 0;
  auto* picture = Object().GetComponentInChildren<engine::SpriteRenderer>(true);
  engine::SceneObject* self = &Object();
  ISignalBus* bus = signalBus;
  // Captures the object and the bus, not this, and checks again because the object may be
  // destroyed during the fade.
  auto done = [self, bus] {
    if (bus && !self->IsDestroyed()) bus->Fire(CoreGameSignals::DestroyEntityViewSignal(self));
  };
  if (!picture) {
    done();
    return;
  }
  GetEngine().Tweens().Fade(*picture, 0.0f, FadeSeconds)->SetEase(engine::Ease::Linear).OnComplete(done);
}

void MapTileModifierView::OnDestroy() {
  if (mapTileModifier && durabilityToken_ != 0) mapTileModifier->DurabilityChanged().Remove(durabilityToken_);
  durabilityToken_ = 0;
}
