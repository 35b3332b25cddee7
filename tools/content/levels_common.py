"""Helpers the level scripts share: rows of houses, towers and trees along a road."""
import props as P


def houses(lv, path, side=20, spacing=24, walls=("HouseWall", "GreenHomes", "Brick"), roof="Roof", pitch=0.0,
           keep_out=(), **kw):
    """Houses along a road, their walls drawn from `walls`; `roof` and `pitch` (a gable's angle,
    0 for flat) give a level its own roofline. None stands inside a `keep_out` circle (x, z, r)."""
    rng = lv.rng

    def house(n, x, z, yaw):
        # Drawn in this order (width, depth, height, wall) so a level's layout stays as it was.
        w, d, h, wall = rng.uniform(8, 12), rng.uniform(8, 11), rng.uniform(5, 8), rng.choice(walls)
        if any((x - cx) ** 2 + (z - cz) ** 2 < r * r for cx, cz, r in keep_out):
            return None
        return P.house("House" + n, x, z, w, d, h, wall, roof, yaw, pitch=pitch)

    lv.along(path, house, side, spacing, prefix="House", **kw)


def towers(lv, path, side, spacing, heights, sizes=None, walls=None, keep_out=(), **kw):
    """Windowed towers; 18 m square and concrete unless `sizes` and `walls` give ranges to draw from.
    No tower stands inside a `keep_out` circle (x, z, r): room left for a landmark or a view of it."""
    rng = lv.rng

    def tower(n, x, z, yaw):
        # Drawn in this order (width, depth, height, wall) so a level's layout stays as it was.
        w = rng.uniform(*sizes) if sizes else 18
        d = rng.uniform(*sizes) if sizes else 18
        h = rng.uniform(*heights)
        if any((x - cx) ** 2 + (z - cz) ** 2 < r * r for cx, cz, r in keep_out):
            return None
        return P.tower("Tower" + n, x, z, w, d, h, rng.choice(walls) if walls else "Concrete", "Window", yaw)

    lv.along(path, tower, side, spacing, prefix="Tower", **kw)


def trees(lv, path, side=12, spacing=18, maker=None, **kw):
    rng = lv.rng
    maker = maker or (lambda n, x, z, yaw: P.tree("Tree" + n, x, z, rng.uniform(6, 9)))
    lv.along(path, maker, side, spacing, jitter=4, prefix="Tree", **kw)


