{
  "name": "Sinew/Skeleton",
  "renderQueue": 3000,
  "properties": {
    "_MainTex": {"type": "texture"},
    "_TonePower": {"type": "float", "default": 1},
    "_StencilComp": {"type": "float", "default": 8},
    "_StencilRef": {"type": "float", "default": 0},
    "_StencilOp": {"type": "float", "default": 0}
  }
}
