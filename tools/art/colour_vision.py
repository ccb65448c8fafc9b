"""See a screenshot as players with the common colour-vision deficiencies see it.

    /usr/bin/python3 tools/art/colour_vision.py SHOT.png [OUT_PREFIX]

writes OUT_PREFIX-protanopia.png, -deuteranopia.png, -tritanopia.png and OUT_PREFIX-all.png (the
shot and the three, two by two), by the full-severity simulation matrices of Machado, Oliveira
and Fernandes (2009), applied in linear light. Needs Debian's python3-numpy and python3-pil
(tools/install-deps.sh --content).
"""
import sys

import numpy as np
from PIL import Image

MATRICES = {
    'protanopia': [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    'deuteranopia': [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    'tritanopia': [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}


def to_linear(srgb):
    return np.where(srgb <= 0.04045, srgb / 12.92, ((srgb + 0.055) / 1.055) ** 2.4)


def to_srgb(lin):
    lin = np.clip(lin, 0, 1)
    return np.where(lin <= 0.0031308, lin * 12.92, 1.055 * lin ** (1 / 2.4) - 0.055)


def simulate(rgb, matrix):
    lin = to_linear(rgb / 255.0)
    seen = lin @ np.array(matrix).T
    return (to_srgb(seen) * 255 + 0.5).astype(np.uint8)


def main():
    shot = sys.argv[1]
    prefix = sys.argv[2] if len(sys.argv) > 2 else shot.rsplit('.', 1)[0]
    rgb = np.asarray(Image.open(shot).convert('RGB'), dtype=np.float64)
    views = [rgb.astype(np.uint8)]
    for name, m in MATRICES.items():
        seen = simulate(rgb, m)
        Image.fromarray(seen).save(f'{prefix}-{name}.png')
        views.append(seen)
    h, w = views[0].shape[:2]
    half = [Image.fromarray(v).resize((w // 2, h // 2), Image.BILINEAR) for v in views]
    grid = Image.new('RGB', (w // 2 * 2, h // 2 * 2))
    for i, v in enumerate(half):
        grid.paste(v, ((i % 2) * (w // 2), (i // 2) * (h // 2)))
    grid.save(f'{prefix}-all.png')
    print(f'{prefix}-all.png')


if __name__ == '__main__':
    main()
