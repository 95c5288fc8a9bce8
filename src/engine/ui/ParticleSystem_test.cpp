/*
 * Checks a particle system's life cycle against the scene's clock, and then its drawing by reading
 * pixels back. The tests share one emitter set-up whose lifetimes are fixed, so the moment the
 * last particle dies can be worked out from the emission time plus the lifetime. The player
 * advances time in the life-cycle tests; the drawing test renders straight after Play.
 */
#include "engine/ui/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// Five particles at once, then 20 per second, each living 0.5 s: at most about 15 are alive
// together, well below the default limit of 100. playOnAwake stays false, so nothing is emitted
// until a test calls Play.
ParticleSystem& AddSparkles(GameObject& canvas, bool loop) {
    GameObject& object = canvas.CreateChild("Sparkles");
    object.transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& particles = object.AddComponent<ParticleSystem>();
    ParticleSystem::Settings settings;
    settings.duration = 1.0f;
    settings.loop = loop;
    settings.burst = 5;
    settings.rate = 20;
    settings.lifetimeMin = 0.5f;
    settings.lifetimeMax = 0.5f;
    settings.speedMin = settings.speedMax = 200;
    settings.startSize = settings.endSize = 100;
    particles.SetSettings(settings);
    return particles;
}

TEST(ParticleSystemTest, IsAliveUntilTheLastParticleDies) {
    UiTestScene ui([](Scene&, GameObject& canvas) { AddSparkles(canvas, false); });
    auto& particles = *ui.Find("Canvas/Sparkles").GetComponent<ParticleSystem>();
    EXPECT_FALSE(particles.IsAlive());
    particles.Play();
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), 5);
    // Still inside the one second of emission.
    ui.player().RunFor(0.9);
    EXPECT_TRUE(particles.isEmitting());
    // At 1.1 s, particles emitted near the end of the first second have until about 1.5 s to live.
    ui.player().RunFor(0.2);  // emission is over, the last ones still fly
    EXPECT_FALSE(particles.isEmitting());
    EXPECT_TRUE(particles.IsAlive());
    EXPECT_GT(particles.particleCount(), 0);
    // 1.7 s in total is past the last death at about 1.5 s.
    ui.player().RunFor(0.6);
    EXPECT_FALSE(particles.IsAlive());
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), 0);
}

TEST(ParticleSystemTest, StopEndsALoopAndClearDropsTheRest) {
    UiTestScene ui([](Scene&, GameObject& canvas) { AddSparkles(canvas, true); });
    auto& particles = *ui.Find("Canvas/Sparkles").GetComponent<ParticleSystem>();
    particles.Play();
    // Three times the duration, so a play that did not loop would have ended.
    ui.player().RunFor(3.0);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_LE(particles.particleCount(), particles.settings().maxParticles);
    // The default behaviour lets living particles finish, so the system stops playing but remains
    // alive.
    particles.Stop();
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_TRUE(particles.IsAlive());
    particles.Play();
    particles.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(particles.IsAlive());
}

TEST(ParticleSystemTest, AnEffectOfSeveralEmittersIsAliveWhileAnyIs) {
    UiTestScene ui([](Scene&, GameObject& canvas) {
        ParticleSystem& root = AddSparkles(canvas, false);
        // The trail is a child of the root and has the same name, hence the path
        // Canvas/Sparkles/Sparkles.
        ParticleSystem& trail = AddSparkles(root.gameObject(), false);
        trail.settings().lifetimeMin = trail.settings().lifetimeMax = 2.0f;
    });
    auto& root = *ui.Find("Canvas/Sparkles").GetComponent<ParticleSystem>();
    auto& trail = *ui.Find("Canvas/Sparkles/Sparkles").GetComponent<ParticleSystem>();
    root.Play();
    EXPECT_TRUE(trail.isPlaying());
    // The root's last particles die at about 1.5 s; the trail's live 2 s, so even its burst is
    // still there.
    ui.player().RunFor(1.6);
    EXPECT_FALSE(root.IsAlive(ParticleSystem::Children::Exclude));
    EXPECT_TRUE(root.IsAlive());  // the trail's particles still live
    // The trail's emission ended at 1 s, so clearing its particles also ends its play.
    root.Clear();
    EXPECT_FALSE(trail.IsAlive());
    root.Play(ParticleSystem::Children::Exclude);
    EXPECT_FALSE(trail.isPlaying());
}

TEST(ParticleSystemTest, DrawsItsParticles) {
    auto target = OffscreenTarget::Create(192, 108, OffscreenTarget::Text::None);
    ASSERT_TRUE(target.ok());
    UiTestScene ui([](Scene&, GameObject& canvas) { AddSparkles(canvas, false); }, {192, 108});
    auto& particles = *ui.Find("Canvas/Sparkles").GetComponent<ParticleSystem>();
    particles.SetColor({1, 1, 0, 1});
    // No time passes before the frame is drawn, so the burst is at age 0: full alpha, not yet
    // moved, and with a spawn radius of 0 exactly on the pivot.
    particles.Play();
    UiRenderer renderer((*target)->renderer(), nullptr);
    renderer.RenderFrame(ui.player().sceneManager());
    ASSERT_TRUE((*target)->Capture().ok());
    // Fresh particles sit on the pivot, the screen's centre.
    const auto centre = (*target)->Pixel(96, 54);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 0);
    // The corner is out of the particles' reach and keeps the background.
    EXPECT_EQ((*target)->Pixel(5, 5)[0], 0);
}

}  // namespace
}  // namespace engine::ui
