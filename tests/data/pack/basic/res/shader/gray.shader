{"name": "Kelp/Gray", "renderQueue": 3000, "properties": {"_MainTex": {"type": "texture"}, "_Amount": {"type": "range", "default": 1}}}
