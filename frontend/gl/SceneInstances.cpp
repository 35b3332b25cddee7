// Grouping a view's mesh draws into instanced calls: one call per run of the same mesh (and,
// outside the shadow map, the same material, shadow setting and winding), with the model and
// normal matrices of its members in the instance buffer.
#include <algorithm>

#include "frontend/gl/SceneRenderer.hpp"
#include "platform/render/RenderService.hpp"

namespace frontend {

void SceneRenderer::groupItems(const std::vector<Item>& items, bool anyOrder, bool depthOnly, std::vector<Unit>& out) {
    // The shadow map sees only depth and culls no faces: one run per mesh will do there.
    auto joins = [&](const Unit& u, const vt::MeshDraw& d, bool mirrored) {
        const vt::MeshDraw& a = *u.look;
        if (a.mesh != d.mesh) return false;
        return depthOnly ||
               (a.material == d.material && a.receiveShadows == d.receiveShadows && u.mirrored == mirrored);
    };
    const std::size_t firstUnit = out.size();
    groupOf_.assign(items.size(), -1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const bool mirrored = !depthOnly && it.model.determinant3() < 0;
        int g = -1;
        if (batching_) {
            if (anyOrder) {
                for (std::size_t u = firstUnit; u < out.size(); ++u)
                    if (joins(out[u], *it.draw, mirrored)) {
                        g = int(u);
                        break;
                    }
            } else if (out.size() > firstUnit && joins(out.back(), *it.draw, mirrored)) {
                g = int(out.size() - 1);  // back to front: only neighbours may share a call
            }
        }
        if (g < 0) {
            Unit u;
            u.depth = it.depth;  // the nearest of its run: items come nearest first
            u.look = it.draw;
            u.mirrored = mirrored;
            out.push_back(u);
            g = int(out.size() - 1);
        }
        ++out[std::size_t(g)].count;
        groupOf_[i] = g;
    }
    std::size_t next = instances_.size();
    for (std::size_t u = firstUnit; u < out.size(); ++u) {
        out[u].first = next;
        next += std::size_t(out[u].count);
        out[u].count = 0;
    }
    instances_.resize(next);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Unit& u = out[std::size_t(groupOf_[i])];
        InstanceData& d = instances_[u.first + std::size_t(u.count++)];
        std::copy(items[i].model.m, items[i].model.m + 16, d.model);
        if (depthOnly) std::fill(d.normal, d.normal + 9, 0.0f);
        else normalMatrix(items[i].model, d.normal);
    }
}

void SceneRenderer::uploadInstances() {
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(InstanceData)), instances_.data(),
                 GL_STREAM_DRAW);
}

}  // namespace frontend
