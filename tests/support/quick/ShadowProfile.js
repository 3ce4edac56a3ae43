.pragma library

// What a soft shadow paints round its box, read from a grabbed picture: the box's shape moved by
// the offset and blurred by a Gaussian (a blur radius b gives a deviation of b / sqrt(3) + 1/2).

function deviation(blur) {
    return blur > 0 ? blur * 0.57735 + 0.5 : 0
}

// The share of the shadow's full colour at the centre of the pixel (x, y): the Gaussian of the
// blur summed over the moved shape (`shape`: x, y, width, height, radius), pixel by pixel.
function expected(x, y, shape, blur) {
    const sigma = deviation(blur)
    const r = Math.min(shape.radius, shape.width / 2, shape.height / 2)
    const inside = (px, py) => {
        if (px < shape.x || px > shape.x + shape.width || py < shape.y || py > shape.y + shape.height)
            return false
        const cx = Math.min(Math.max(px, shape.x + r), shape.x + shape.width - r)
        const cy = Math.min(Math.max(py, shape.y + r), shape.y + shape.height - r)
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r
    }
    const cx = x + 0.5
    const cy = y + 0.5
    if (sigma === 0)
        return inside(cx, cy) ? 1 : 0
    const reach = Math.ceil(3 * sigma)
    let sum = 0
    let total = 0
    for (let dy = -reach; dy <= reach; ++dy) {
        for (let dx = -reach; dx <= reach; ++dx) {
            const w = Math.exp(-(dx * dx + dy * dy) / (2 * sigma * sigma))
            total += w
            if (inside(cx + dx, cy + dy))
                sum += w
        }
    }
    return sum / total
}

// The channel where the shadow's colour, laid at `strength` over the page, differs most from it.
function channelOf(page, colour) {
    const d = [colour.r - page.r, colour.g - page.g, colour.b - page.b].map(Math.abs)
    return d[0] >= d[1] && d[0] >= d[2] ? "r" : d[1] >= d[2] ? "g" : "b"
}

// How much of the shadow a painted pixel holds: 0 the page, 1 the shadow's full colour.
function share(pixel, page, colour, strength) {
    const c = channelOf(page, colour)
    const full = (colour[c] - page[c]) * strength
    return (pixel[c] - page[c]) / full
}

// Reads the page round a box (`box`: x, y, width, height, radius in the picture) along the four rays
// from the middle of its sides, and compares what it holds with a shadow of `shadow` (colour,
// strength: its alpha times the item's opacity, offsetX, offsetY, blur; `sides`, the rays to read
// when not all four; `reach`, how far they go when the box's surroundings end nearer than the
// blur). Returns what differs, one line per pixel, and whether the fall-off has
// hard steps; nothing when it matches.
function differences(image, box, page, shadow) {
    const c = channelOf(page, shadow.colour)
    const levels = Math.abs(shadow.colour[c] - page[c]) * shadow.strength * 255
    // A pixel may miss by rounding and the renderer's own rounding of the edge; a whole ray only
    // by rounding.
    const tolerance = 0.1 + 1 / levels
    const meanTolerance = 0.04 + 0.25 / levels
    const sigma = deviation(shadow.blur)
    const reach = shadow.reach || Math.ceil(3 * sigma) + 3
    const left = Math.round(box.x)
    const top = Math.round(box.y)
    const right = Math.round(box.x + box.width)
    const bottom = Math.round(box.y + box.height)
    const midX = Math.round(box.x + box.width / 2)
    const midY = Math.round(box.y + box.height / 2)
    const rays = [
        { name: "right", at: d => [right - 1 + d, midY] },
        { name: "left", at: d => [left - d, midY] },
        { name: "below", at: d => [midX, bottom - 1 + d] },
        { name: "above", at: d => [midX, top - d] },
    ]
    const shape = { x: box.x + shadow.offsetX, y: box.y + shadow.offsetY, width: box.width, height: box.height,
                    radius: box.radius }
    const found = []
    for (const ray of rays.filter(r => !shadow.sides || shadow.sides.indexOf(r.name) >= 0)) {
        let previous = null
        let missed = 0
        let read = 0
        for (let d = 1; d <= reach; ++d) {
            const [x, y] = ray.at(d)
            // The picture's edge ends the ray.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                break
            const measured = share(image.pixel(x, y), page, shadow.colour, shadow.strength)
            const wanted = expected(x, y, shape, shadow.blur)
            missed += Math.abs(measured - wanted)
            ++read
            if (Math.abs(measured - wanted) > tolerance)
                found.push(ray.name + " " + d + ": " + measured.toFixed(2) + " instead of " + wanted.toFixed(2))
            if (previous !== null && Math.abs(previous - measured) > 0.3 && sigma > 1)
                found.push(ray.name + " " + d + ": a hard step from " + previous.toFixed(2) + " to " + measured.toFixed(2))
            previous = measured
        }
        if (read === 0)
            found.push(ray.name + ": nothing to read")
        else if (missed / read > meanTolerance)
            found.push(ray.name + ": off by " + (missed / read).toFixed(3) + " on average")
    }
    return found
}
