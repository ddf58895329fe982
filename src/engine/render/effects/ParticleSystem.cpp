/*
 * Runs a set of short-lived particles and turns them into one mesh of quads that face the camera.
 * Start arms a run; each late update then moves and ages the living particles before it emits
 * those that have fallen due, until the duration ends or, with looping, begins again. Positions
 * and velocities are kept in the object's space when the particles follow it and in the world's
 * otherwise, and WorldPosition and WorldSize bring both cases into the world for the bounds and
 * the mesh alike.
 */
#include "engine/render/effects/ParticleSystem.h"

#include <numbers>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/render/scene/Camera.h"

VELMORA_TYPE(ParticleSystem)

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Base<Renderer>()
        .Optional("duration", &ParticleSystem::m_duration)
        .Optional("loop", &ParticleSystem::m_loop)
        .Optional("playAutomatically", &ParticleSystem::m_playAutomatically)
        .Optional("followsObject", &ParticleSystem::m_followsObject)
        .Optional("maxParticles", &ParticleSystem::m_maxParticles)
        .Optional("burst", &ParticleSystem::m_burst)
        .Optional("rateOverTime", &ParticleSystem::m_rateOverTime)
        .Optional("rateOverDistance", &ParticleSystem::m_rateOverDistance)
        .Optional("area", &ParticleSystem::m_area)
        .Optional("spread", &ParticleSystem::m_spread)
        .Optional("lifetime", &ParticleSystem::m_lifetime)
        .Optional("speed", &ParticleSystem::m_speed)
        .Optional("size", &ParticleSystem::m_size)
        .Optional("angle", &ParticleSystem::m_angle)
        .Optional("spin", &ParticleSystem::m_spin)
        .Optional("gravity", &ParticleSystem::m_gravity)
        .Optional("drag", &ParticleSystem::m_drag)
        .Optional("startColour", &ParticleSystem::m_startColour)
        .Optional("colours", &ParticleSystem::m_colours)
        .Optional("colourOverLife", &ParticleSystem::m_colourOverLife)
        .Optional("sizeOverLife", &ParticleSystem::m_sizeOverLife)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    for (const auto& system : GetComponentsInChildren<ParticleSystem>()) {
        // Disabled systems are passed over, since Start would mark them as emitting and IsPlaying
        // would then say so.
        if (system->IsActiveAndEnabled()) system->Start();
    }
}

void ParticleSystem::Stop() {
    for (const auto& system : GetComponentsInChildren<ParticleSystem>()) system->m_emitting = false;
}

void ParticleSystem::Clear() {
    for (const auto& system : GetComponentsInChildren<ParticleSystem>()) system->m_particles.clear();
}

void ParticleSystem::SetRateOverDistance(float rate) {
    m_rateOverDistance = rate;
    // Otherwise an object that had moved 10 units before its rate was set to 5 would owe 50
    // particles at the next update.
    m_lastPosition = Object().Position();
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds bounds;
    for (const Particle& particle : m_particles) {
        // The corners of a quad lie half its diagonal from the centre however it is turned, so the
        // box is sized by the diagonal, the side times the root of 2.
        bounds.Include(
            Bounds::Around(WorldPosition(particle), Vec3(WorldSize(particle) * std::numbers::sqrt2_v<float>)));
    }
    return bounds;
}

const Mesh* ParticleSystem::MeshToDraw(const Camera& camera) {
    const Quat facing = camera.Object().Rotation();
    m_quads.Clear();
    for (const Particle& particle : m_particles) {
        // The particle's own turn comes first, about the quad's forward axis, and the camera's
        // rotation after it. The other order would tilt the quad out of the view plane.
        const Quat turned = facing * Maths::AngleAxis(particle.angle, Maths::Forward);
        const Vec3 centre = WorldPosition(particle);
        const float size = WorldSize(particle);
        const auto colour =
            Colour32::From(particle.colour * m_colourOverLife.Evaluate(particle.age / particle.lifetime));
        const auto corner = [&](float u, float v) {
            return Vertex{
                .position = centre + turned * Vec3(u - 0.5f, v - 0.5f, 0) * size, .colour = colour, .uv = {u, v}};
        };
        m_quads.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
    }
    // The mesh is a member that the next call refills, so the result holds for one camera at a
    // time.
    return &m_quads;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (m_playAutomatically) Start();
}

void ParticleSystem::OnLateUpdate() {
    MoveParticles(Clock::DeltaTime());
    // Emission follows the movement, so that a new particle is first drawn where it was born, at
    // age 0.
    if (m_emitting) EmitDue(Clock::DeltaTime());
}

void ParticleSystem::OnDisable() {
    m_emitting = false;
    m_particles.clear();
    Renderer::OnDisable();
}

void ParticleSystem::Start() {
    m_emitting = m_burstIsDue = true;
    m_time = m_owedParticles = 0;
    m_lastPosition = Object().Position();
}

void ParticleSystem::MoveParticles(float seconds) {
    // An exponential makes the drag independent of the frame rate: with a drag of 2, one step of
    // 0.1 s keeps exp(-0.2), about 82%, and so do two steps of 0.05 s.
    const float slowing = std::exp(-m_drag * seconds);
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity - Maths::Up * m_gravity * seconds) * slowing;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    // What survives is younger than its lifetime, so the age over the lifetime that the curves are
    // read at stays below 1.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitDue(float seconds) {
    const Vec3 here = Object().Position();
    const Vec3 before = std::exchange(m_lastPosition, here);
    if (std::exchange(m_burstIsDue, false)) {
        for (int i = 0; i < m_burst; ++i) Emit(here);
    }

    m_owedParticles += m_rateOverTime * seconds + m_rateOverDistance * glm::distance(before, here);
    // Only whole particles come out and the fraction waits: at 10 a second and frames of 0.25 s,
    // 2.5 are owed, 2 come out, and the next frame owes 3. Whole ones beyond the maximum are
    // dropped, not saved up.
    const float count = std::min(std::floor(m_owedParticles), static_cast<float>(m_maxParticles));
    m_owedParticles = glm::fract(m_owedParticles);
    // Spreads the particles along the path of this frame, so that a fast object leaves no clumps:
    // four of them start at 1/4, 1/2, 3/4 and the end of it. A count of 0 never reaches the
    // division.
    for (float i = 1; i <= count; ++i) Emit(glm::mix(before, here, i / count));

    m_time += seconds;
    if (m_time >= m_duration) {
        m_time = 0;
        m_emitting = m_burstIsDue = m_loop;
    }
}

void ParticleSystem::Emit(Vec3 origin) {
    if (ParticleCount() >= m_maxParticles) return;
    // Evenly over the cap of a sphere.
    const float rise = Choose({std::cos(glm::radians(m_spread)), 1});
    const float bearing = Choose({0, glm::radians(360.0f)});
    // Equal steps of height cut equal areas from a sphere, so an even choice of rise is even over
    // the cap; a spread of 90 degrees gives 0 to 1. This is the sideways part that keeps the
    // direction at length 1, such as 0.8 for a rise of 0.6.
    const float out = std::sqrt(std::max(1 - rise * rise, 0.0f));
    Vec3 velocity = Vec3(out * std::cos(bearing), rise, out * std::sin(bearing)) * Choose(m_speed);
    Vec3 position = m_area * (Vec3{m_random.Value(), m_random.Value(), m_random.Value()} - 0.5f);
    if (!m_followsObject) {
        // The 3x3 part turns and scales but does not move; the place comes from the origin, which
        // may lie anywhere along this frame's path.
        const glm::mat3 toWorld(Object().WorldMatrix());
        position = origin + toWorld * position;
        velocity = toWorld * velocity;
    }
    const Colour tint = m_colours.empty() ? Colour() : m_colours[m_random.Range(0, static_cast<int>(m_colours.size()))];
    // The values follow the order of Particle's fields, and the age keeps its 0. The least
    // lifetime keeps the divisions by it finite.
    m_particles.push_back({position, velocity, m_startColour * tint, Choose(m_size), Choose(m_angle), Choose(m_spin),
                           std::max(Choose(m_lifetime), 0.001f)});
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return m_followsObject ? Object().TransformPoint(particle.position) : particle.position;
}

float ParticleSystem::WorldSize(const Particle& particle) const {
    const float growth = m_sizeOverLife.Keys().empty() ? 1 : m_sizeOverLife.Evaluate(particle.age / particle.lifetime);
    // Only the scale of the object's X axis counts: a size of 2 at a growth of 0.5 under a scale
    // of 3 gives 3.
    return particle.size * std::max(growth, 0.0f) * glm::length(Object().WorldMatrix()[0]);
}
