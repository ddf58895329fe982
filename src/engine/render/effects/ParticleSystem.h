#pragma once

#include "engine/async/Curve.h"
#include "engine/base/Enum.h"
#include "engine/base/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/Renderer.h"

/// Emits and draws small pictures that face the camera, usually with the shader "Particle". They start somewhere inside
/// `area` and fly up to `spread` degrees away from the object's +Y. A pair of numbers is a range to choose from at
/// random. Playing and stopping reach the systems on child objects too.
class ParticleSystem : public Renderer {
public:
    static void Describe(Type<ParticleSystem>& type);

    /// Starts emitting from the beginning. Particles that are alive carry on.
    void Play();
    /// Ends the emission, and lets the particles live out their time.
    void Stop();
    void Clear();

    /// Emitting, or with particles still alive.
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    bool Loops() const { return m_loop; }
    void SetLoops(bool loops) { m_loop = loops; }
    Colour StartColour() const { return m_startColour; }
    void SetStartColour(Colour colour) { m_startColour = colour; }
    /// Particles for each unit that the object moves. Setting it forgets any movement since the last frame.
    float RateOverDistance() const { return m_rateOverDistance; }
    void SetRateOverDistance(float rate);

    Bounds WorldBounds() const override;
    const Mesh* MeshToDraw(const Camera& camera) override;
    Mat4 ModelMatrix() const override { return Mat4(1); }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Particle {
        /// In the world, or in the object's space when the particles follow it.
        Vec3 position;
        Vec3 velocity;
        Colour colour;
        float size;
        float angle;
        float spin;
        float lifetime;
        float age = 0;
    };

    void Start();
    void MoveParticles(float seconds);
    void EmitDue(float seconds);
    void Emit(Vec3 origin);
    float Choose(Vec2 range) { return m_random.Range(range.x, range.y); }
    Vec3 WorldPosition(const Particle& particle) const;
    float WorldSize(const Particle& particle) const;

    float m_duration = 1;
    bool m_loop = false;
    bool m_playAutomatically = false;
    bool m_followsObject = false;
    int m_maxParticles = 200;
    /// Emitted at once at the start of every run.
    int m_burst = 0;
    float m_rateOverTime = 0;
    float m_rateOverDistance = 0;
    Vec3 m_area{0};
    float m_spread = 180;
    Vec2 m_lifetime{1};
    Vec2 m_speed{1};
    Vec2 m_size{1};
    Vec2 m_angle{0};
    Vec2 m_spin{0};
    float m_gravity = 0;
    float m_drag = 0;
    Colour m_startColour;
    /// Each particle takes one of these, times the start colour.
    std::vector<Colour> m_colours;
    Gradient m_colourOverLife;
    Curve m_sizeOverLife;

    /// Its own, so that decoration does not disturb the game's chance.
    Random m_random{static_cast<uint64_t>(InstanceId())};
    bool m_emitting = false;
    bool m_burstIsDue = false;
    float m_time = 0;
    float m_owedParticles = 0;
    Vec3 m_lastPosition{0};
    std::vector<Particle> m_particles;
    Mesh m_quads;
};
